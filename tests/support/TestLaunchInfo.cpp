// Hands every test program's bundle the app's build information before main(), as the app's own main() does.

#include "platform/foundation/Bundle.h"

namespace {

const bool kLaunchInfoSet = [] {
    platform::Bundle::setLaunchInfo({MERCHANT_APP_SHORT_VERSION, MERCHANT_APP_BUILD_VERSION,
                                     MERCHANT_SOURCE_DIR "/resources"});
    return true;
}();

}  // namespace
