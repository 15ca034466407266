#include "app/AppBuildInfo.h"

// The build gives these to this file only (app/CMakeLists.txt), so no other object depends on the version or on
// where the tree was checked out.
#ifndef MERCHANT_APP_SHORT_VERSION
#define MERCHANT_APP_SHORT_VERSION "1.0.0"
#endif
#ifndef MERCHANT_APP_BUILD_VERSION
#define MERCHANT_APP_BUILD_VERSION "1"
#endif
#ifndef MERCHANT_SOURCE_DIR
#define MERCHANT_SOURCE_DIR "."
#endif

platform::Bundle::LaunchInfo AppBuildInfo::bundleLaunchInfo() {
    return {MERCHANT_APP_SHORT_VERSION, MERCHANT_APP_BUILD_VERSION, MERCHANT_SOURCE_DIR "/resources"};
}
