#pragma once
// An HTTP client for one request: GET with the parameters in the query, form POST or multipart POST, request
// headers, a total deadline, status 200-299 only, accepted media types, and a JSON or raw-bytes answer.
//
// Make one client per request (create()), configure it, then start it with GET or POST. The total deadline is a
// timer on the client's run loop, so it runs on the loop's clock (virtual in tests): when it fires first, the
// transfer is cancelled and the request ends with TimedOut. The transfer runs on the shared worker thread; the
// answer or the error is delivered once on the client's run loop (the main loop unless another is given). After
// cancel() nothing of the request is delivered, even when the transfer had already finished. Start, configure and
// cancel on the run loop's thread. While a request runs the client keeps itself alive, so a caller may drop its
// reference and still receive the answer.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/NetError.h"

namespace platform::net {

class TransferWorker;

// A file part of a multipart POST.
struct FormFile {
    std::string name;         // form field name
    std::string filename;
    std::string contentType;  // such as "image/jpeg"
    Value::Data data;
};

enum class ResponseDecoding {
    Json,  // any top-level JSON value; an empty 2xx body decodes to null
    Raw,   // the body bytes as Value::Data
};

class HttpClient : public platform::Object {
    PLATFORM_CLASS(HttpClient, Object)
private:
    struct Passkey {};

public:
    using SuccessHandler = std::function<void(const Value&)>;
    using FailureHandler = std::function<void(const platform::Error&)>;
    // A piece of a successful answer's body and the length the answer declared (-1 when none).
    using ReceiveHandler = std::function<void(const std::string& piece, std::int64_t declaredLength)>;

    static constexpr double kDefaultTimeout = 60;
    // No answer is kept without a limit: a longer one ends as ResponseTooLarge without being read to its end.
    static constexpr std::size_t kDefaultMaximumResponseSize = std::size_t{64} << 20;

    static std::shared_ptr<HttpClient> create(RunLoop& loop = RunLoop::main());
    HttpClient(Passkey, RunLoop& loop);
    ~HttpClient() override;

    // Total deadline of the request in seconds, connection included (default 60); kNoDeadline for none, for a
    // download that may take as long as its owner lives (the owner cancels it).
    static constexpr double kNoDeadline = std::numeric_limits<double>::infinity();
    void setTimeoutInterval(double seconds);
    double timeoutInterval() const { return timeout_; }

    // The longest answer body kept, in bytes (default kDefaultMaximumResponseSize; 0 restores it).
    void setMaximumResponseSize(std::size_t bytes) { maxResponseBytes_ = bytes ? bytes : kDefaultMaximumResponseSize; }
    std::size_t maximumResponseSize() const { return maxResponseBytes_; }

    // Media types the answer may have, compared without parameters and case-insensitively. Empty accepts any.
    // An answer without a content type and without a body passes.
    void setAcceptableContentTypes(std::vector<std::string> types);
    const std::vector<std::string>& acceptableContentTypes() const { return *acceptable_; }

    void setResponseDecoding(ResponseDecoding decoding) { decoding_ = decoding; }
    ResponseDecoding responseDecoding() const { return decoding_; }

    // Hands a successful answer's body over piece by piece as it arrives, on the run loop, in order and before
    // the answer, which then carries an empty body (raw decoding). Nothing comes after a cancel. Set before start.
    void setReceiveHandler(ReceiveHandler handler) { receive_ = std::move(handler); }

    // Request header; setting a header again replaces it. A name or value that cannot travel in one header line
    // (CR, LF or NUL anywhere, a name that is not an HTTP token) is never sent: the request then fails with
    // InvalidHeader.
    void setHeader(const std::string& name, const std::string& value);
    void removeHeader(const std::string& name);
    std::optional<std::string> header(const std::string& name) const;

    // Starts the request. `parameters` is a dictionary (or null for none); see URLEncoding::parameterPairs.
    // A client sends one request: starting it again fails with TransferFailed.
    void GET(const std::string& url, const Value& parameters, SuccessHandler success, FailureHandler failure);
    // Form POST: "application/x-www-form-urlencoded; charset=utf-8", UTF-8, percent-encoded.
    void POST(const std::string& url, const Value& parameters, SuccessHandler success, FailureHandler failure);
    // Multipart POST: one text part per parameter, then the files in order.
    void POST(const std::string& url, const Value& parameters, std::vector<FormFile> files, SuccessHandler success,
              FailureHandler failure);

    // Cancels the request; nothing of it is delivered afterwards. Idempotent; no effect after delivery.
    void cancel();
    bool isCancelled() const { return cancelled_; }
    // True once the answer or the error has been delivered.
    bool isFinished() const { return finished_; }
    // The request as sent (empty url until started).
    const HttpRequest& request() const;

    // Checks a transfer's outcome against status, media types and decoding: the answer, or the error to deliver.
    struct Outcome {
        std::optional<Value> value;
        platform::Error error;
    };
    // `limit` is the response size limit the transfer had (named in a ResponseTooLarge error).
    static Outcome decode(const HttpResponse& response, const std::vector<std::string>& acceptableTypes,
                          ResponseDecoding decoding, const std::string& url, std::size_t limit = 0);
    // "text/html; charset=UTF-8" -> "text/html".
    static std::string mediaType(std::string_view contentType);
    // Whether a header can be sent as one line as it is.
    static bool isSendableHeader(std::string_view name, std::string_view value);

private:
    void start(HttpRequest request, SuccessHandler success, FailureHandler failure);
    void deliver(Outcome outcome);
    void timeOut();
    // Stops the transfer on the worker that runs it, if that worker still lives: a client released in its
    // environment's teardown after the worker ended has nothing left to stop.
    void cancelTransfer();

    RunLoop& loop_;
    double timeout_ = kDefaultTimeout;
    std::size_t maxResponseBytes_ = kDefaultMaximumResponseSize;
    // Shared with the running transfer's decoding on the worker, never changed in place: a new list replaces it.
    std::shared_ptr<const std::vector<std::string>> acceptable_;
    ResponseDecoding decoding_ = ResponseDecoding::Json;
    std::vector<std::pair<std::string, std::string>> headers_;
    std::shared_ptr<const HttpRequest> request_;  // as sent; shared with the worker that sends it
    SuccessHandler success_;
    FailureHandler failure_;
    ReceiveHandler receive_;
    std::uint64_t transferId_ = 0;
    std::weak_ptr<TransferWorker> worker_;  // the worker running the transfer, weakly: see cancelTransfer()
    std::shared_ptr<Timer> deadline_;
    bool started_ = false;
    bool cancelled_ = false;
    bool finished_ = false;
};

}  // namespace platform::net
