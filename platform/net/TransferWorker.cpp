#include "platform/net/TransferWorker.h"

#include <algorithm>
#include <set>

#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/CurlLibrary.h"

namespace platform::net {

namespace {

CURLM* multiOf(void* handle) { return static_cast<CURLM*>(handle); }

// libcurl's functions, for a worker that has its multi handle (and so a loaded library).
const CurlFunctions& api() { return *curl().functions; }

// Easy handles of finished transfers, reset and kept for the next ones: setting one up anew costs more than
// resetting it. The worker thread's own: only it makes and ends transfers.
class HandlePool {
public:
    HandlePool() = default;
    HandlePool(const HandlePool&) = delete;
    HandlePool& operator=(const HandlePool&) = delete;
    ~HandlePool() {
        for (CURL* easy : idle_) api().curl_easy_cleanup(easy);
    }
    CURL* take() {
        if (idle_.empty()) return api().curl_easy_init();
        CURL* easy = idle_.back();
        idle_.pop_back();
        return easy;
    }
    void give(CURL* easy) {
        if (idle_.size() >= kKept) {
            api().curl_easy_cleanup(easy);
            return;
        }
        api().curl_easy_reset(easy);
        idle_.push_back(easy);
    }

private:
    static constexpr std::size_t kKept = 8;
    std::vector<CURL*> idle_;
};

}  // namespace

// A running transfer: the easy handle and everything it points into.
struct TransferWorker::Active {
    explicit Active(HandlePool& handles) : pool(handles) {}
    HandlePool& pool;
    std::uint64_t id = 0;
    RunLoop* loop = nullptr;  // where its delivery runs
    std::shared_ptr<const HttpRequest> request;  // shared with its client, which reads it on its own thread
    Completion completion;
    BodySink sink;
    std::size_t received = 0;  // body bytes so far, kept or given to the sink
    HttpResponse response;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};

    Active(const Active&) = delete;
    Active& operator=(const Active&) = delete;
    ~Active() {
        if (easy) pool.give(easy);
        if (mime) api().curl_mime_free(mime);
        if (headers) api().curl_slist_free_all(headers);
    }

    // Sets up the easy handle; false (with the reason in `response`) when that fails.
    bool prepare() {
        easy = pool.take();
        if (!easy) return fail(CURLE_FAILED_INIT, "cannot create a transfer");
        api().curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        api().curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
        api().curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        api().curl_easy_setopt(easy, CURLOPT_URL, request->url.c_str());
        api().curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Loopback never goes through a proxy named in the environment.
        api().curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
        // No wall-clock limit here: the client's deadline is a timer on its run loop's clock, which cancels the
        // transfer when it fires.
        api().curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Active::appendBody);
        api().curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        // A declared length over the limit ends the transfer before any of the body is read.
        if (request->maxResponseBytes > 0)
            api().curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request->maxResponseBytes));

        // No "Expect: 100-continue" round trip before a body.
        headers = api().curl_slist_append(headers, "Expect:");
        for (const auto& [name, value] : request->headers) {
            const std::string line = value.empty() ? name + ";" : name + ": " + value;
            headers = api().curl_slist_append(headers, line.c_str());
        }
        switch (request->body) {
            case HttpRequest::Body::None:
                if (request->method == HttpRequest::Method::Post) {
                    api().curl_easy_setopt(easy, CURLOPT_POST, 1L);
                    api().curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, 0L);
                    api().curl_easy_setopt(easy, CURLOPT_POSTFIELDS, "");
                }
                break;
            case HttpRequest::Body::Bytes: {
                const std::string line = "Content-Type: " + request->bodyContentType;
                headers = api().curl_slist_append(headers, line.c_str());
                api().curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->bodyBytes.size()));
                api().curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request->bodyBytes.data());
                break;
            }
            case HttpRequest::Body::Multipart: {
                mime = api().curl_mime_init(easy);
                for (const auto& part : request->parts) {
                    curl_mimepart* field = api().curl_mime_addpart(mime);
                    api().curl_mime_name(field, part.name.c_str());
                    api().curl_mime_data(field, part.bytes.data(), part.bytes.size());
                    if (part.isFile()) api().curl_mime_filename(field, part.filename.c_str());
                    if (!part.contentType.empty()) api().curl_mime_type(field, part.contentType.c_str());
                }
                api().curl_easy_setopt(easy, CURLOPT_MIMEPOST, mime);
                break;
            }
        }
        api().curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        return true;
    }

    // Keeps the body up to the limit, or hands a successful one to the sink; one byte more ends the transfer (a
    // chunked or undeclared length).
    static std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto* self = static_cast<Active*>(user);
        const std::size_t bytes = size * count;
        const std::size_t limit = self->request->maxResponseBytes;
        if (limit > 0 && bytes > limit - std::min(limit, self->received)) {
            self->response.tooLarge = true;
            return CURL_WRITEFUNC_ERROR;
        }
        self->received += bytes;
        long status = 0;
        if (self->sink && api().curl_easy_getinfo(self->easy, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK &&
            status >= 200 && status <= 299) {
            curl_off_t declared = -1;
            api().curl_easy_getinfo(self->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared);
            self->sink(std::string_view(data, bytes), declared);
            return bytes;
        }
        self->response.body.append(data, bytes);
        return bytes;
    }

    bool fail(CURLcode code, const char* message) {
        response.transferred = false;
        response.transportCode = code;
        response.transportMessage = message;
        return false;
    }

    void collect(CURLcode result) {
        if (result == CURLE_FILESIZE_EXCEEDED) response.tooLarge = true;
        if (result != CURLE_OK) {
            fail(result, errorText[0] ? errorText : api().curl_easy_strerror(result));
            if (response.tooLarge) {
                // What was read of an answer that is refused is of no use: give the memory back at once.
                std::string().swap(response.body);
            }
            return;
        }
        response.transferred = true;
        api().curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
        char* type = nullptr;
        if (api().curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) response.contentType = type;
    }
};

bool TransferWorker::Ledger::settle(std::uint64_t id) {
    std::lock_guard lock(mutex);
    return live.erase(id) != 0;
}

TransferWorker::TransferWorker() {
    // The main run loop must outlive the worker: the app's deliveries post to it until the worker is joined.
    RunLoop::main();
    thread_ = std::thread([this] { run(); });
}

TransferWorker::~TransferWorker() {
    stop();
    if (multi_) api().curl_multi_cleanup(multiOf(multi_));
}

TransferWorker& TransferWorker::shared() { return Environment::current().get<TransferWorker>(); }

std::weak_ptr<TransferWorker> TransferWorker::sharedWeakly() { return Environment::current().share<TransferWorker>(); }

std::uint64_t TransferWorker::start(RunLoop& loop, std::shared_ptr<const HttpRequest> request, Completion completion,
                                    BodySink sink) {
    std::uint64_t id = 0;
    {
        std::lock_guard lock(mutex_);
        id = nextId_++;
        {
            std::lock_guard ledger(ledger_->mutex);
            ledger_->live.insert(id);
        }
        pending_.push_back({id, &loop, std::move(request), std::move(completion), std::move(sink)});
    }
    wake();
    return id;
}

void TransferWorker::cancel(std::uint64_t id) {
    Pending removed;  // destroyed outside the lock: its completion may own objects that cancel
    {
        std::lock_guard lock(mutex_);
        if (!ledger_->settle(id)) return;
        auto it = std::find_if(pending_.begin(), pending_.end(), [id](const Pending& p) { return p.id == id; });
        if (it != pending_.end()) {
            removed = std::move(*it);
            pending_.erase(it);
            return;
        }
        cancels_.push_back(id);
    }
    wake();
}

std::size_t TransferWorker::activeCount() const {
    std::lock_guard lock(ledger_->mutex);
    return ledger_->live.size();
}

void TransferWorker::complete(std::uint64_t id, RunLoop& loop, const Completion& completion, HttpResponse response) {
    {
        std::lock_guard lock(ledger_->mutex);
        if (!ledger_->live.contains(id)) return;  // cancelled meanwhile
    }
    Delivery delivery = completion ? completion(std::move(response)) : nullptr;
    // The transfer stops counting on the loop, as its answer is handed over (or dropped when it was cancelled
    // meanwhile): a thread that finds none active and nothing posted has every answer, and one that finds it
    // still active is woken by this post.
    loop.async([ledger = ledger_, id, delivery = std::move(delivery)] {
        if (ledger->settle(id) && delivery) delivery();
    });
}

void TransferWorker::stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
    }
    wake();
    if (thread_.joinable()) thread_.join();
}

void TransferWorker::wake() {
    void* multi = nullptr;
    {
        std::lock_guard lock(mutex_);
        multi = multi_;
        // Before its multi handle the worker looks at its queue anyway; without one it waits for this.
        if (!multi) refusalDue_.notify_one();
    }
    if (multi) api().curl_multi_wakeup(multiOf(multi));
}

void TransferWorker::refuseAll(const std::string& reason) {
    std::unique_lock lock(mutex_);
    for (;;) {
        refusalDue_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
        if (stopping_) return;
        std::deque<Pending> refused;
        refused.swap(pending_);
        cancels_.clear();
        for (auto& pending : refused) {
            HttpResponse response;
            response.transportCode = CURLE_FAILED_INIT;
            response.transportMessage = reason;
            lock.unlock();
            complete(pending.id, *pending.loop, pending.completion, std::move(response));
            lock.lock();
        }
        lock.unlock();
        refused.clear();  // the completions' captures end outside the lock: they may cancel
        lock.lock();
    }
}

void TransferWorker::run() {
    // The first worker loads libcurl here rather than on the thread that wants a transfer: a request started while
    // the app launches must not hold up its first frame. Without libcurl (or a multi handle) every transfer fails.
    CURLM* multi = curl() ? api().curl_multi_init() : nullptr;
    // As a phone's network stack does: a few connections to one host at a time, the other transfers queued behind
    // them. A page of hundreds of pictures would otherwise open hundreds of connections at once, more than a
    // server takes at a time, and the refused ones would retry seconds later.
    if (multi) api().curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, kConnectionsPerHost);
    {
        std::lock_guard lock(mutex_);
        multi_ = multi;
    }
    if (!multi) {
        // A library that cannot be loaded is named in the log as it loads; one that loads but makes no multi
        // handle is named here, as broken as the other.
        const std::string reason = curl() ? "libcurl cannot make the transfers' multi handle" : curl().error;
        if (curl()) Log::write("net: " + reason + "; every request fails");
        refuseAll(reason);
        return;
    }
    HandlePool handles;  // outlives every transfer below
    std::map<std::uint64_t, std::unique_ptr<Active>> running;
    auto drop = [&](std::uint64_t id) {
        auto it = running.find(id);
        if (it == running.end()) return;
        api().curl_multi_remove_handle(multi, it->second->easy);
        running.erase(it);
    };
    auto finish = [&](std::unique_ptr<Active> active) {
        complete(active->id, *active->loop, active->completion, std::move(active->response));
    };

    for (;;) {
        std::deque<Pending> starts;
        std::vector<std::uint64_t> cancels;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            starts.swap(pending_);
            cancels.swap(cancels_);
        }
        for (auto id : cancels) drop(id);
        for (auto& pending : starts) {
            auto active = std::make_unique<Active>(handles);
            active->id = pending.id;
            active->loop = pending.loop;
            active->request = std::move(pending.request);
            active->completion = std::move(pending.completion);
            active->sink = std::move(pending.sink);
            if (!active->prepare() || api().curl_multi_add_handle(multi, active->easy) != CURLM_OK) {
                if (active->response.transportCode == 0) active->fail(CURLE_FAILED_INIT, "cannot start the transfer");
                finish(std::move(active));
                continue;
            }
            running.emplace(active->id, std::move(active));
        }

        int stillRunning = 0;
        api().curl_multi_perform(multi, &stillRunning);
        int left = 0;
        while (CURLMsg* message = api().curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Active* done = nullptr;
            api().curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &done);
            if (!done) continue;
            done->collect(message->data.result);
            auto it = running.find(done->id);
            if (it == running.end()) continue;
            std::unique_ptr<Active> finished = std::move(it->second);
            running.erase(it);
            api().curl_multi_remove_handle(multi, finished->easy);
            finish(std::move(finished));
        }
        api().curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& [id, active] : running) api().curl_multi_remove_handle(multi, active->easy);
    running.clear();
}

}  // namespace platform::net
