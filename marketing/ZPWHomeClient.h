#pragma once
// The home tab's client: the home tab sends no request, so it has no operations.

#include "platform/foundation/Object.h"

class ZPWHomeClient : public platform::Object {
    PLATFORM_CLASS(ZPWHomeClient, platform::Object)
};
