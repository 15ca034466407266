/*
 * Sends one HTTP request per client and turns the answer into a Value or a NetError. GET and POST
 * build an HttpRequest and pass it to start. start checks the headers, arms the timeout and hands
 * the request to the shared transfer worker. The worker's callback decodes the answer and posts
 * deliver to the run loop. deliver, timeOut and cancel then settle the request: whichever runs
 * first wins, and `cancelled_` and `finished_` make every later one do nothing.
 */
#include "platform/net/HttpClient.h"

#include <algorithm>
#include <cctype>

#include <curl/curl.h>

#include "platform/net/TransferWorker.h"
#include "platform/net/URLEncoding.h"

namespace platform::net {

namespace {

std::string lowercase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

bool sameHeaderName(const std::string& a, const std::string& b) { return equalIgnoringCase(a, b); }

// "text/html; charset=UTF-8" -> "text/html", as written (mediaType() lowercases it).
std::string_view bareMediaType(std::string_view contentType) { return trim(contentType.substr(0, contentType.find(';'))); }

// An answer cut off at the size limit is reported as too large before curl's code is looked at.
// Curl's codes are grouped into four kinds, and any code not listed becomes TransferFailed with
// curl's own message.
platform::Error transportError(const HttpResponse& response, const std::string& url, std::size_t limit) {
    Value::Dictionary info{{"url", url}, {"reason", response.transportMessage}};
    if (response.tooLarge) {
        info["limit"] = Value(static_cast<std::int64_t>(limit));
        return NetError::make(NetErrorCode::ResponseTooLarge, "The answer is larger than allowed.", std::move(info));
    }
    switch (static_cast<CURLcode>(response.transportCode)) {
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return NetError::make(NetErrorCode::NotConnected, "Could not connect to the server.", std::move(info));
        case CURLE_OPERATION_TIMEDOUT:
            return NetError::make(NetErrorCode::TimedOut, "The request timed out.", std::move(info));
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
            return NetError::make(NetErrorCode::BadUrl, "The URL is not valid.", std::move(info));
        default:
            return NetError::make(NetErrorCode::TransferFailed,
                                  "The request failed: " + response.transportMessage + ".", std::move(info));
    }
}

// An empty body counts as blank too, because all_of is true on an empty range.
bool isBlank(const std::string& body) {
    return std::all_of(body.begin(), body.end(), [](unsigned char c) { return std::isspace(c); });
}

// The empty list of accepted types (any type passes), shared by every client that sets none.
const std::shared_ptr<const std::vector<std::string>>& anyType() {
    // One list is shared by every client. Comparing against it costs nothing, and the decode step
    // treats its emptiness as "accept any type".
    static const auto none = std::make_shared<const std::vector<std::string>>();
    return none;
}

}  // namespace

std::shared_ptr<HttpClient> HttpClient::create(RunLoop& loop) { return std::make_shared<HttpClient>(Passkey{}, loop); }

HttpClient::HttpClient(Passkey, RunLoop& loop) : loop_(loop), acceptable_(anyType()) {}

HttpClient::~HttpClient() {
    if (deadline_) deadline_->invalidate();
}

// Zero or a negative number restores the default instead of turning the timer off.
void HttpClient::setTimeoutInterval(double seconds) { timeout_ = seconds > 0 ? seconds : kDefaultTimeout; }

void HttpClient::setAcceptableContentTypes(std::vector<std::string> types) {
    // The list is replaced, never changed in place. A request already started keeps the list it
    // captured, so a later call does not alter that request's type check.
    acceptable_ = types.empty() ? anyType() : std::make_shared<const std::vector<std::string>>(std::move(types));
}

const HttpRequest& HttpClient::request() const {
    // Before start there is no request, so an empty one is returned rather than a null reference.
    static const HttpRequest notStarted;
    return request_ ? *request_ : notStarted;
}

void HttpClient::setHeader(const std::string& name, const std::string& value) {
    // Names compare without case, so setting "accept" replaces an earlier "Accept" instead of
    // sending both.
    removeHeader(name);
    headers_.emplace_back(name, value);
}

void HttpClient::removeHeader(const std::string& name) {
    std::erase_if(headers_, [&](const auto& h) { return sameHeaderName(h.first, name); });
}

std::optional<std::string> HttpClient::header(const std::string& name) const {
    for (const auto& [key, value] : headers_) {
        if (sameHeaderName(key, name)) return value;
    }
    return std::nullopt;
}

void HttpClient::GET(const std::string& url, const Value& parameters, SuccessHandler success,
                     FailureHandler failure) {
    HttpRequest request;
    request.method = HttpRequest::Method::Get;
    // Parameters become a query string appended to the URL. GET sends no body.
    request.url = URLEncoding::appendingQuery(url, URLEncoding::queryString(parameters));
    start(std::move(request), std::move(success), std::move(failure));
}

void HttpClient::POST(const std::string& url, const Value& parameters, SuccessHandler success,
                      FailureHandler failure) {
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = url;
    request.body = HttpRequest::Body::Bytes;
    // Parameters are sent form-encoded in the body, with no query added to the URL.
    request.bodyBytes = URLEncoding::queryString(parameters);
    request.bodyContentType = "application/x-www-form-urlencoded; charset=utf-8";
    start(std::move(request), std::move(success), std::move(failure));
}

void HttpClient::POST(const std::string& url, const Value& parameters, std::vector<FormFile> files,
                      SuccessHandler success, FailureHandler failure) {
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = url;
    request.body = HttpRequest::Body::Multipart;
    for (auto& [key, value] : URLEncoding::parameterPairs(parameters)) {
        // A parameter with no value becomes a part with an empty body. The empty fields leave out
        // the filename and the content type.
        request.parts.push_back(FormPart{key, {}, {}, value.value_or(std::string())});
    }
    for (auto& file : files) {
        // A file with no filename is sent as "file", so every file part carries a filename.
        request.parts.push_back(FormPart{std::move(file.name), file.filename.empty() ? "file" : std::move(file.filename),
                                         std::move(file.contentType),
                                         std::string(file.data.begin(), file.data.end())});
    }
    start(std::move(request), std::move(success), std::move(failure));
}

void HttpClient::start(HttpRequest request, SuccessHandler success, FailureHandler failure) {
    // shared_from_this needs the client to be owned by a shared_ptr, as create() makes it.
    auto self = std::static_pointer_cast<HttpClient>(shared_from_this());
    if (started_) {
        // One client, one request: the second start fails without touching the first.
        loop_.async([failure = std::move(failure), url = request.url] {
            if (failure) {
                failure(NetError::make(NetErrorCode::TransferFailed, "The client has already sent its request.",
                                       {{"url", url}}));
            }
        });
        return;
    }
    started_ = true;
    // A client cancelled before starting does nothing. Its handlers are not stored, so they go out
    // of scope here and are never called.
    if (cancelled_) return;
    for (const auto& [name, value] : headers_) {
        if (isSendableHeader(name, value)) continue;
        // Refused before anything leaves: a line break in a value would let it add headers or a request of its own.
        success_ = std::move(success);
        failure_ = std::move(failure);
        Outcome outcome;
        outcome.error = NetError::make(NetErrorCode::InvalidHeader, "A request header cannot be sent.",
                                       {{"url", request.url}, {"header", name}});
        request_ = std::make_shared<const HttpRequest>(std::move(request));
        loop_.async([self, outcome = std::move(outcome)]() mutable { self->deliver(std::move(outcome)); });
        return;
    }
    // The headers are copied into the request, so changes made after start do not reach this
    // transfer.
    request.headers = headers_;
    request.timeoutSeconds = timeout_;
    request.maxResponseBytes = maxResponseBytes_;
    request_ = std::make_shared<const HttpRequest>(std::move(request));
    success_ = std::move(success);
    failure_ = std::move(failure);

    // Decoding happens on the worker; the main thread only checks the cancelled flag and delivers. The client's
    // reference travels on to the loop so its last release happens there, not on the worker.
    // The deadline holds the client weakly: a client that is gone has nothing left to time out.
    std::weak_ptr<HttpClient> weak = self;
    // The timer and the worker race: deliver runs once, so whichever reaches the loop second is
    // ignored.
    if (timeout_ != kNoDeadline) {
        deadline_ = loop_.after(timeout_, [weak] {
            if (auto client = weak.lock()) client->timeOut();
        });
    }
    TransferWorker::BodySink sink;
    if (receive_) {
        // Pieces travel to the loop as they come; the answer posted after the last of them arrives after it too.
        // The handler is dropped when the request ends (delivered or cancelled): a piece late for it goes nowhere.
        sink = [weak, &loop = loop_](std::string_view piece, std::int64_t declaredLength) {
            loop.async([weak, piece = std::string(piece), declaredLength] {
                auto client = weak.lock();
                if (!client || !client->receive_) return;
                client->receive_(piece, declaredLength);
            });
        };
    }
    auto worker = TransferWorker::sharedWeakly().lock();
    worker_ = worker;
    // The acceptable types, the decoding mode and the size limit are captured by value. The
    // worker's check therefore uses what was set at start, not what the client holds later.
    transferId_ = worker->start(
        loop_, request_,
        [self, acceptable = acceptable_, decoding = decoding_, request = request_,
         limit = maxResponseBytes_](HttpResponse response) mutable {
            // The answer is turned into an outcome inside the worker's callback. The Delivery that
            // is returned carries only the finished outcome to deliver.
            Outcome outcome = decode(response, *acceptable, decoding, request->url, limit);
            return TransferWorker::Delivery([self = std::move(self), outcome = std::move(outcome)]() mutable {
                self->deliver(std::move(outcome));
            });
        },
        std::move(sink));
}

void HttpClient::timeOut() {
    // A timer that fires after the request was settled or cancelled finds one of the flags set and
    // does nothing.
    if (cancelled_ || finished_) return;
    // The transfer is stopped before the failure is delivered, so no later answer is left running
    // for a client that has already failed.
    cancelTransfer();
    Outcome outcome;
    outcome.error = NetError::make(NetErrorCode::TimedOut, "The request timed out.", {{"url", request().url}});
    deliver(std::move(outcome));
}

void HttpClient::cancelTransfer() {
    // A transfer id of 0 means start never reached the worker (a refused header or an early
    // cancel), so there is nothing to stop.
    if (transferId_ == 0) return;
    if (auto worker = worker_.lock()) worker->cancel(transferId_);
}

void HttpClient::deliver(Outcome outcome) {
    // An answer that arrives after a timeout, or a timeout after an answer, finds `finished_` set
    // and is dropped. Each request reaches at most one handler, once.
    if (cancelled_ || finished_) return;
    finished_ = true;
    if (deadline_) deadline_->invalidate();
    // Both handlers leave the client before either one runs. A handler that cancels this client or
    // drops it therefore finds nothing left to call twice.
    auto success = std::move(success_);
    auto failure = std::move(failure_);
    success_ = nullptr;
    failure_ = nullptr;
    receive_ = nullptr;
    if (outcome.value) {
        if (success) success(*outcome.value);
    } else if (failure) {
        failure(outcome.error);
    }
}

void HttpClient::cancel() {
    if (cancelled_ || finished_) return;
    cancelled_ = true;
    // Dropping the handlers here breaks any cycle through them and releases what they hold on this thread.
    auto success = std::move(success_);
    auto failure = std::move(failure_);
    auto receive = std::move(receive_);
    success_ = nullptr;
    failure_ = nullptr;
    receive_ = nullptr;
    cancelTransfer();
    if (deadline_) deadline_->invalidate();
}

// A header is refused if its name is empty or is not an HTTP token, or if its value holds a CR, an
// LF or a NUL. Such headers fail the request in start.
bool HttpClient::isSendableHeader(std::string_view name, std::string_view value) {
    // A name is an HTTP token: visible ASCII without separators.
    if (name.empty()) return false;
    for (const unsigned char c : name) {
        // For example, "Content-Type" passes, while "X Id" (a space) and "a:b" (a separator) fail.
        if (c <= 0x20 || c >= 0x7f || std::string_view("()<>@,;:\\\"/[]?={}").find(static_cast<char>(c)) !=
                                           std::string_view::npos)
            return false;
    }
    // The length of 3 keeps the NUL inside the set; a plain literal would end at it and check only
    // CR and LF.
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// For example, "Text/HTML; charset=UTF-8" becomes "text/html".
std::string HttpClient::mediaType(std::string_view contentType) { return lowercase(bareMediaType(contentType)); }

HttpClient::Outcome HttpClient::decode(const HttpResponse& response, const std::vector<std::string>& acceptableTypes,
                                       ResponseDecoding decoding, const std::string& url, std::size_t limit) {
    Outcome outcome;
    // No HTTP answer came back at all (connect, DNS, timeout, size), so there is no status to
    // report.
    if (!response.transferred) {
        outcome.error = transportError(response, url, limit);
        return outcome;
    }
    // Only 2xx counts as success. A 304 or a redirect curl did not follow ends up here as
    // BadStatus.
    if (response.status < 200 || response.status > 299) {
        outcome.error = NetError::make(NetErrorCode::BadStatus,
                                       "Request failed with HTTP status " + std::to_string(response.status) + ".",
                                       {{"url", url}, {"statusCode", response.status}});
        return outcome;
    }
    const std::string_view type = bareMediaType(response.contentType);
    // An answer with no type and no body, for example a 204, passes even when types are required,
    // since there is nothing to misread.
    const bool noTypeNoBody = type.empty() && response.body.empty();
    if (!acceptableTypes.empty() && !noTypeNoBody) {
        const bool accepted = std::any_of(acceptableTypes.begin(), acceptableTypes.end(), [&](const std::string& t) {
            // Both sides drop their parameters and compare without case. For example,
            // "application/json; charset=utf-8" accepts a response typed "Application/JSON".
            return equalIgnoringCase(bareMediaType(t), type);
        });
        if (!accepted) {
            outcome.error = NetError::make(
                NetErrorCode::UnacceptableContentType,
                "Request failed: unacceptable content type \"" + response.contentType + "\".",
                {{"url", url}, {"contentType", response.contentType}, {"statusCode", response.status}});
            return outcome;
        }
    }
    // Raw answers skip JSON entirely and hand back the body bytes, even if the body is empty.
    if (decoding == ResponseDecoding::Raw) {
        outcome.value = Value(Value::Data(response.body.begin(), response.body.end()));
        return outcome;
    }
    // A blank body decodes to an empty Value instead of a JSON parse error.
    if (isBlank(response.body)) {
        outcome.value = Value();
        return outcome;
    }
    std::string reason;
    // The parser's reason for failing is kept in the error's info next to the status, so a bad
    // body can be traced.
    if (auto value = Value::parseJson(response.body, &reason)) {
        outcome.value = std::move(*value);
    } else {
        outcome.error = NetError::make(NetErrorCode::NotJson, "The answer is not valid JSON.",
                                       {{"url", url}, {"reason", reason}, {"statusCode", response.status}});
    }
    return outcome;
}

}  // namespace platform::net
