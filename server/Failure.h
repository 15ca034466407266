#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace server {

// A misbehaviour that the stand-in server shows on one route instead of its normal answer,
// so tests can check how the client copes with it.
struct Failure {
    enum class Kind {
        ServerError,       // status 500
        WrongContentType,  // the normal answer, sent as "text/xml"
        NotJson,           // status 200, "application/json", a body that does not parse
        NullBody,          // the JSON value null
        ArrayBody,         // a JSON array at the top level
        TextBody,          // a bare JSON text at the top level
        EmptyBody,         // status 200, "application/json", no body at all
        Delay,             // the normal answer, after `delay`
        Code,              // any `code` with `message`
        Body,              // status 200, "application/json", `body` as it is (any hostile answer a test needs)
        Oversize,          // status 200, the normal content type, a body of `size` bytes (JSON when the route's is)
    };

    Kind kind = Kind::ServerError;
    int code = 0;
    std::string message;
    std::chrono::milliseconds delay{0};
    std::string body;
    std::size_t size = 0;

    static Failure serverError() { return of(Kind::ServerError); }
    static Failure wrongContentType() { return of(Kind::WrongContentType); }
    static Failure notJson() { return of(Kind::NotJson); }
    static Failure nullBody() { return of(Kind::NullBody); }
    static Failure arrayBody() { return of(Kind::ArrayBody); }
    static Failure textBody() { return of(Kind::TextBody); }
    static Failure emptyBody() { return of(Kind::EmptyBody); }
    // The default wait outlasts the app's 10-second request time-out; tests pass a short one.
    static Failure delayed(std::chrono::milliseconds wait = std::chrono::seconds(11))
    {
        Failure failure = of(Kind::Delay);
        failure.delay = wait;
        return failure;
    }
    static Failure forcedLogout(std::string text = "您的帐号已在其他设备登录,您被迫下线")
    {
        return withCode(200101, std::move(text));
    }
    static Failure withCode(int answerCode, std::string text)
    {
        Failure failure = of(Kind::Code);
        failure.code = answerCode;
        failure.message = std::move(text);
        return failure;
    }

    static Failure withBody(std::string json)
    {
        Failure failure = of(Kind::Body);
        failure.body = std::move(json);
        return failure;
    }
    // Larger than any answer the app accepts: 16 MiB unless told.
    static Failure oversize(std::size_t bytes = std::size_t{16} << 20)
    {
        Failure failure = of(Kind::Oversize);
        failure.size = bytes;
        return failure;
    }

    // A failure from its command-line spelling: "500", "content-type", "not-json", "null", "array", "text",
    // "empty", "delay" (11 s), "delay:MILLISECONDS", "code:N", "code:N:MESSAGE", "body:JSON", "oversize" (16 MiB)
    // or "oversize:BYTES"; none for anything else.
    static std::optional<Failure> parse(const std::string& spelling);

private:
    static Failure of(Kind kind)
    {
        Failure failure;
        failure.kind = kind;
        return failure;
    }
};

// A command-line switch "ROUTE=FAILURE". Routes may hold "=" themselves ("manager/index.php?mod=notice&act=detail")
// and so may failures ("body:{...}", "code:N:MESSAGE"): the route ends at the first "=" after which a failure
// spelling follows. parse gives none when there is no such "=" or the route would be empty.
struct FailureSwitch {
    std::string route;
    Failure failure;

    static std::optional<FailureSwitch> parse(const std::string& text);
};

}  // namespace server
