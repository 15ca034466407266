#pragma once
// Errors of the HTTP client: domain "platform.net", one code per kind of failure.

#include <string>

#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"

namespace platform::net {

inline constexpr const char* kErrorDomain = "platform.net";

enum class NetErrorCode : long {
    NotConnected = 1,             // the server could not be reached (refused, unresolvable, no route)
    TimedOut = 2,                 // the total deadline passed before the answer was complete
    BadStatus = 3,                // an HTTP status outside 200-299; userInfo "statusCode"
    UnacceptableContentType = 4,  // the answer's media type is not among the accepted ones; userInfo "contentType"
    NotJson = 5,                  // the body does not decode as JSON
    Cancelled = 6,                // the request was cancelled (never delivered to the caller)
    BadUrl = 7,                   // the URL cannot be sent
    TransferFailed = 8,           // any other transport failure
    ResponseTooLarge = 9,         // the answer is longer than the client accepts; userInfo "limit" (bytes)
    InvalidHeader = 10,           // a request header name or value that cannot be sent (CR, LF, NUL, ...)
};

class NetError {
public:
    static platform::Error make(NetErrorCode code, std::string description, Value::Dictionary userInfo = {});
    // True when `error` is of this domain and has `code`.
    static bool is(const platform::Error& error, NetErrorCode code);
};

}  // namespace platform::net
