/*
 * Creates a throwaway mpv instance, initialises it and destroys it again, so that only the result
 * code and error text remain.
 */
#include "player/MpvRuntime.h"

#include <mpv/client.h>

bool MpvRuntime::initialize(QString *error)
{
    mpv_handle *handle = mpv_create();
    if (!handle) {
        if (error)
            *error = QStringLiteral("mpv_create failed (is LC_NUMERIC set to \"C\"?)");
        return false;
    }
    // Null outputs keep this trial from opening a window or audio device.
    mpv_set_option_string(handle, "vo", "null");
    mpv_set_option_string(handle, "ao", "null");
    const int rc = mpv_initialize(handle);
    mpv_terminate_destroy(handle);
    if (rc < 0) {
        if (error)
            *error = QString::fromUtf8(mpv_error_string(rc));
        return false;
    }
    return true;
}
