#include "platform/net/NetError.h"

namespace platform::net {

platform::Error NetError::make(NetErrorCode code, std::string description, Value::Dictionary userInfo) {
    return platform::Error(kErrorDomain, static_cast<long>(code), std::move(description), std::move(userInfo));
}

bool NetError::is(const platform::Error& error, NetErrorCode code) {
    return error.domain == kErrorDomain && error.code == static_cast<long>(code);
}

}  // namespace platform::net
