// merchant-app: the merchant application. See app/AppMain.h for the ways it runs.

#include <malloc.h>

#include "app/AppBuildInfo.h"
#include "app/AppDelegate.h"
#include "app/AppMain.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Object.h"

int main(int argc, char** argv) {
    // Pictures are decoded into buffers of megabytes that live as long as a screen shows them. A fixed threshold
    // keeps every such buffer in its own mapping, given back to the system when freed; glibc's default raises
    // the threshold after the first one is freed and later buffers then stay in the heap's resident pages.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    platform::Bundle::setLaunchInfo(AppBuildInfo::bundleLaunchInfo());
    platform::ClassRegistry::registerClass<AppDelegate>();
    return AppMain::run(argc, argv, AppDelegate::staticClassName());
}
