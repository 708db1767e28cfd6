/*
 * Tracks the one live context: construction registers it and destruction clears it. instance() may
 * be called only in between, which exists() tests.
 */
#include "base/AppContext.h"

namespace {
AppContext *s_instance = nullptr;
}

AppContext::AppContext()
{
    Q_ASSERT_X(!s_instance, "AppContext", "only one context may live at a time");
    s_instance = this;
}

AppContext::~AppContext()
{
    s_instance = nullptr;
}

AppContext &AppContext::instance()
{
    Q_ASSERT_X(s_instance, "AppContext", "no context has been created");
    return *s_instance;
}

bool AppContext::exists()
{
    return s_instance != nullptr;
}
