#pragma once

#include "config/DeploymentSettings.h"

#include <QString>

// Shared set-up for test programs: standard folders of this process alone (a temporary home,
// test mode, emptied), and deployment settings that point wherever a test's fixture server
// listens.
namespace TestEnvironment {

// Call once before anything touches preferences or standard folders.
void isolate();

// The shipped settings with the service pointed at `serviceBaseUrl`; without one, and for the
// replay host and the movie database, a closed port on loopback.
DeploymentSettings settings(const QString &serviceBaseUrl = {});

} // namespace TestEnvironment
