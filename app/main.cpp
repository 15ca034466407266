// merchant-app: the merchant application. See app/AppMain.h for the ways it runs.

#include "app/AppBuildInfo.h"
#include "app/AppDelegate.h"
#include "app/AppMain.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Object.h"

int main(int argc, char** argv) {
    platform::Bundle::setLaunchInfo(AppBuildInfo::bundleLaunchInfo());
    platform::ClassRegistry::registerClass<AppDelegate>();
    return AppMain::run(argc, argv, AppDelegate::staticClassName());
}
