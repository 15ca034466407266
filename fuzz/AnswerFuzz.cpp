// Fuzzes answer handling: any bytes go through the HTTP client's answer checks (as JSON and as raw bytes, under a
// content type taken from the input), JSON decoding and the forced-logout check, and through the URL encoders.
// Nothing may crash; a decoded value re-encodes to JSON that decodes again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/Httphelper.h"
#include "platform/foundation/Value.h"
#include "platform/net/HttpClient.h"
#include "platform/net/URLEncoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using platform::Value;
    using platform::net::HttpClient;
    using platform::net::URLEncoding;

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    if (auto decoded = Value::parseJson(bytes)) {
        Httphelper().mangeForceLogout(*decoded);
        const std::string again = decoded->toJsonText();
        if (!Value::parseJson(again)) std::abort();
        URLEncoding::queryString(*decoded);
    }

    // The first line (up to 64 bytes) is the content type, the rest the body.
    const auto newline = bytes.substr(0, 64).find('\n');
    platform::net::HttpResponse response;
    response.transferred = true;
    response.status = 200 + static_cast<long>(size % 2) * 300;
    response.contentType = std::string(bytes.substr(0, newline == std::string_view::npos ? 0 : newline));
    response.body = std::string(bytes.substr(newline == std::string_view::npos ? 0 : newline + 1));
    const std::vector<std::string> types{"application/json", "text/json", "text/javascript", "text/html"};
    for (auto decoding : {platform::net::ResponseDecoding::Json, platform::net::ResponseDecoding::Raw}) {
        const auto outcome = HttpClient::decode(response, types, decoding, "http://127.0.0.1/");
        if (outcome.value.has_value() == !outcome.error.domain.empty()) std::abort();
        if (outcome.value) Httphelper().mangeForceLogout(*outcome.value);
    }

    const std::string encoded = URLEncoding::percentEncode(bytes);
    if (URLEncoding::percentDecode(encoded) != bytes) std::abort();
    URLEncoding::parseQuery(bytes);
    URLEncoding::appendingQuery(std::string(bytes), "a=1");
    return 0;
}
