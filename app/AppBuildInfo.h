#pragma once
// What the application's build knows of its bundle: the version strings and the resource folder of the tree it
// was built from. The program hands them to the platform's bundle at start.

#include "platform/foundation/Bundle.h"

class AppBuildInfo {
public:
    static platform::Bundle::LaunchInfo bundleLaunchInfo();
};
