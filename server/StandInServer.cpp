#include "server/StandInServer.h"

#include "server/Assets.h"
#include "server/BusinessApi.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <fstream>
#include <sstream>

namespace server {

namespace {

constexpr const char* kHost = "127.0.0.1";
constexpr const char* kJsonType = "application/json;charset=UTF-8";

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Percent-decoding of one form or query component; "+" stands for a blank.
std::string decodeComponent(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

RecordedRequest::Parameters parseParameters(std::string_view text)
{
    RecordedRequest::Parameters result;
    while (!text.empty()) {
        const auto end = text.find('&');
        const std::string_view pair = text.substr(0, end);
        if (!pair.empty()) {
            const auto equals = pair.find('=');
            if (equals == std::string_view::npos) {
                result.emplace(decodeComponent(pair), std::string());
            } else {
                result.emplace(decodeComponent(pair.substr(0, equals)), decodeComponent(pair.substr(equals + 1)));
            }
        }
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return result;
}

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

RecordedRequest record(const httplib::Request& request)
{
    RecordedRequest recorded;
    recorded.method = request.method;
    recorded.path = request.path;
    if (!recorded.path.empty() && recorded.path.front() == '/') recorded.path.erase(0, 1);
    if (const auto question = request.target.find('?'); question != std::string::npos) {
        recorded.query = parseParameters(std::string_view(request.target).substr(question + 1));
    }
    for (const auto& [name, value] : request.headers) recorded.headers.emplace(lowerCase(name), value);
    recorded.body = request.body;
    const std::string contentType = lowerCase(request.get_header_value("Content-Type"));
    if (contentType.rfind("application/x-www-form-urlencoded", 0) == 0) {
        recorded.form = parseParameters(request.body);
    } else if (request.is_multipart_form_data()) {
        for (const auto& [name, part] : request.files) {
            if (part.filename.empty()) recorded.form.emplace(name, part.content);
        }
    }
    recorded.route = BusinessApi::routeOf(recorded.path, recorded.query);
    return recorded;
}

nlohmann::json readSeed(const std::filesystem::path& file, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read seed file " + file.string();
        return nlohmann::json::object();
    }
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json seed = nlohmann::json::parse(text.str(), nullptr, false);
    if (seed.is_discarded() || !seed.is_object()) {
        error = "seed file " + file.string() + " is not a JSON object";
        return nlohmann::json::object();
    }
    return seed;
}

std::string dumpJson(const nlohmann::json& value)
{
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

StandInServer::StandInServer() : StandInServer(defaultSeedPath()) {}

StandInServer::StandInServer(const std::string& seedFile) : StandInServer(std::filesystem::path(seedFile)) {}

StandInServer::StandInServer(const char* seedFile) : StandInServer(std::filesystem::path(seedFile ? seedFile : "")) {}

StandInServer::StandInServer(const std::filesystem::path& seedFile)
    : assets_(Assets::shared())
{
    api_ = std::make_unique<BusinessApi>(readSeed(seedFile, seedError_));
}

StandInServer::StandInServer(const nlohmann::json& seed)
    : assets_(Assets::shared()), api_(std::make_unique<BusinessApi>(seed))
{
    if (!seed.is_object()) seedError_ = "seed is not a JSON object";
}

StandInServer::~StandInServer()
{
    stop();
}

std::filesystem::path StandInServer::defaultSeedPath()
{
    return std::filesystem::path(MERCHANT_SOURCE_DIR) / "server" / "seed.json";
}

bool StandInServer::start(int port)
{
    std::lock_guard lifecycle(lifecycle_);
    if (http_ || port < 0 || port > 65535) return false;
    // A client that gave up (its time-out ended during a delay) must not take the process down
    // when the late answer is written to its closed socket.
    std::signal(SIGPIPE, SIG_IGN);

    auto http = std::make_unique<httplib::Server>();
    // One request per connection: stop() then never waits on an idle kept-alive connection.
    http->set_keep_alive_max_count(1);
    // Address reuse lets a restart bind at once after its old connections; port reuse (the library's default)
    // would also let a second server bind a port in use and share its connections, mixing two servers' state.
    http->set_socket_options([](socket_t sock) {
        const int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        handle(request, response);
    };
    http->Get(".*", handler);
    http->Post(".*", handler);

    int bound = -1;
    if (port == 0) {
        bound = http->bind_to_any_port(kHost);
    } else if (http->bind_to_port(kHost, port)) {
        bound = port;
    }
    if (bound <= 0) return false;

    {
        std::lock_guard lock(mutex_);
        stopping_ = false;
        port_ = bound;
    }
    http_ = std::move(http);
    thread_ = std::thread([server = http_.get()] { server->listen_after_bind(); });
    // stop() only takes effect once the accept loop runs, so wait for it.
    for (int waited = 0; waited < 5000 && !http_->is_running(); ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void StandInServer::stop()
{
    std::lock_guard lifecycle(lifecycle_);
    if (!http_) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    http_->stop();
    if (thread_.joinable()) thread_.join();
    http_.reset();
}

bool StandInServer::isRunning() const
{
    std::lock_guard lock(mutex_);
    return port_ != 0 && !stopping_;
}

int StandInServer::port() const
{
    std::lock_guard lock(mutex_);
    return port_;
}

std::string StandInServer::baseUrl() const
{
    return "http://" + std::string(kHost) + ":" + std::to_string(port()) + "/";
}

std::string StandInServer::imageBaseUrl() const
{
    return baseUrl() + "images/";
}

void StandInServer::setFailure(const std::string& route, Failure failure)
{
    std::lock_guard lock(mutex_);
    failures_[route] = std::move(failure);
}

void StandInServer::clearFailure(const std::string& route)
{
    std::lock_guard lock(mutex_);
    failures_.erase(route);
}

void StandInServer::clearFailures()
{
    std::lock_guard lock(mutex_);
    failures_.clear();
}

std::optional<std::string> StandInServer::signIn(const std::string& mobile)
{
    std::lock_guard lock(mutex_);
    return api_->signIn(mobile);
}

std::optional<std::string> StandInServer::smsCode(const std::string& mobile) const
{
    std::lock_guard lock(mutex_);
    return api_->smsCode(mobile);
}

void StandInServer::setVersionAnswer(const std::string& update, const std::string& updateLog,
                                     const std::string& path)
{
    std::lock_guard lock(mutex_);
    api_->setVersionAnswer(update, updateLog, path);
}

std::vector<RecordedRequest> StandInServer::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

void StandInServer::clearRequests()
{
    std::lock_guard lock(mutex_);
    requests_.clear();
}

void StandInServer::setAnswerObserver(AnswerObserver observer)
{
    std::lock_guard lock(mutex_);
    answerObserver_ = std::move(observer);
}

bool StandInServer::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
}

void StandInServer::handle(const httplib::Request& request, httplib::Response& response)
{
    Reply reply;
    std::optional<RecordedRequest> recorded;
    AnswerObserver observer;
    try {
        recorded = record(request);
        std::optional<Failure> failure;
        {
            std::unique_lock lock(mutex_);
            requests_.push_back(*recorded);
            observer = answerObserver_;
            if (auto it = failures_.find(recorded->route); it != failures_.end()) failure = it->second;
            changed_.notify_all();
            if (failure && failure->kind == Failure::Kind::Delay) {
                changed_.wait_for(lock, failure->delay, [this] { return stopping_; });
            }
            reply = produce(*recorded, failure ? &*failure : nullptr);
        }
    } catch (const std::exception& error) {
        reply = {500, "text/plain; charset=utf-8", std::string("stand-in server error: ") + error.what()};
    }
    response.status = reply.status;
    response.set_content(reply.body, reply.contentType.c_str());
    if (observer && recorded) observer(*recorded, reply.status);
}

StandInServer::Reply StandInServer::produce(const RecordedRequest& request, const Failure* failure)
{
    if (!failure || failure->kind == Failure::Kind::Delay) return normalReply(request);
    using Kind = Failure::Kind;
    switch (failure->kind) {
    case Kind::ServerError:
        return {500, kJsonType, dumpJson(BusinessApi::envelope(500, "服务器内部错误"))};
    case Kind::WrongContentType: {
        Reply reply = normalReply(request);
        reply.contentType = "text/xml";
        return reply;
    }
    case Kind::NotJson:
        return {200, kJsonType, "<html><body>服务暂不可用</body></html>"};
    case Kind::NullBody:
        return {200, kJsonType, "null"};
    case Kind::ArrayBody:
        return {200, kJsonType, dumpJson(nlohmann::json::array({BusinessApi::envelope(BusinessApi::kSuccess, "成功")}))};
    case Kind::TextBody:
        return {200, kJsonType, dumpJson("成功")};
    case Kind::EmptyBody:
        return {200, kJsonType, ""};
    case Kind::Code:
        return {200, kJsonType, dumpJson(BusinessApi::envelope(failure->code, failure->message))};
    case Kind::Body:
        return {200, kJsonType, failure->body};
    case Kind::Oversize:
        return oversizeReply(normalReply(request), failure->size);
    case Kind::Delay:
        break;
    }
    return normalReply(request);
}

StandInServer::Reply StandInServer::oversizeReply(Reply normal, std::size_t size)
{
    const bool json = normal.contentType.find("json") != std::string::npos;
    const std::string head = json ? R"({"code":100000,"message":")" : "";
    const std::string tail = json ? R"("})" : "";
    const std::size_t fill = size > head.size() + tail.size() ? size - head.size() - tail.size() : 0;
    normal.body = head;
    normal.body.append(fill, 'x');
    normal.body += tail;
    if (normal.status != 200) normal.status = 200;
    return normal;
}

StandInServer::Reply StandInServer::normalReply(const RecordedRequest& request)
{
    if (const Assets::File* file = assets_.find(request.path)) return {200, file->contentType, file->bytes};
    const std::string host = std::string(kHost) + ":" + std::to_string(port_);
    if (auto answer = api_->answer(request, "http://" + host + "/", host)) return {200, kJsonType, dumpJson(*answer)};
    return {404, "text/plain; charset=utf-8", "Not Found"};
}

}  // namespace server
