#pragma once
// One outgoing HTTP request as the transfer worker sends it: everything is encoded already.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"

namespace platform::net {

// One part of a multipart/form-data body: a text field, or a file when `filename` is set.
struct FormPart {
    std::string name;
    std::string filename;     // empty for a text part
    std::string contentType;  // empty: none sent (text parts)
    std::string bytes;
    bool isFile() const { return !filename.empty(); }
};

struct HttpRequest {
    enum class Method { Get, Post };
    enum class Body { None, Bytes, Multipart };

    Method method = Method::Get;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    Body body = Body::None;
    std::string bodyBytes;        // Body::Bytes
    std::string bodyContentType;  // Body::Bytes
    std::vector<FormPart> parts;  // Body::Multipart
    double timeoutSeconds = 60;   // total deadline of the request (the client's run-loop timer enforces it)
    std::size_t maxResponseBytes = 0;  // a longer body ends the transfer as too large; 0: no limit
};

// What came back, or why nothing did.
struct HttpResponse {
    bool transferred = false;  // false: transportCode and transportMessage say why
    long status = 0;
    std::string contentType;   // as the server sent it ("" when none)
    std::string body;
    int transportCode = 0;     // the transport library's code when not transferred
    std::string transportMessage;
    bool tooLarge = false;     // not transferred: the body passed maxResponseBytes
};

}  // namespace platform::net
