#pragma once
// A failure with a domain, a code and a readable description (the localized-description entry).

#include <string>

#include "platform/foundation/Value.h"

namespace platform {

struct Error {
    std::string domain;
    long code = 0;
    std::string localizedDescription;
    Value::Dictionary userInfo;

    Error() = default;
    Error(std::string domain, long code, std::string description, Value::Dictionary userInfo = {})
        : domain(std::move(domain)), code(code), localizedDescription(std::move(description)),
          userInfo(std::move(userInfo)) {}
    bool operator==(const Error& o) const { return domain == o.domain && code == o.code; }
};

}  // namespace platform
