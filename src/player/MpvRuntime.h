#pragma once

#include <QString>

// Loads and checks the libmpv runtime once at start-up, before the first window.
namespace MpvRuntime {

// Returns false with libmpv's own diagnostic when no player can be created.
bool initialize(QString *error);

} // namespace MpvRuntime
