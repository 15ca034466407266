#pragma once

#include "server/StandInServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// A small client of the stand-in server for its tests: GET with a query or form POST, answers
// decoded as JSON (the discarded value when the body is not JSON).
class ServerTestClient {
public:
    // The server may start after the client is made; the connection settings are made on first use.
    explicit ServerTestClient(const server::StandInServer& server) : server_(server) {}

    httplib::Client& http()
    {
        if (!http_) http_.emplace("127.0.0.1", server_.port());
        return *http_;
    }

    httplib::Result rawGet(const std::string& path, const httplib::Params& params = {})
    {
        return http().Get("/" + path, params, httplib::Headers{});
    }

    httplib::Result rawPost(const std::string& path, const httplib::Params& params = {})
    {
        return http().Post("/" + path, params);
    }

    nlohmann::json get(const std::string& path, const httplib::Params& params = {})
    {
        return decode(rawGet(path, params));
    }

    nlohmann::json post(const std::string& path, const httplib::Params& params = {})
    {
        return decode(rawPost(path, params));
    }

    // Signs in and returns the new token (empty when the sign-in failed).
    std::string login(const std::string& mobile = "13800000000", const std::string& passwd = "123456")
    {
        const auto answer = post("user/login", {{"mobile", mobile}, {"passwd", passwd}, {"role", "2"}});
        if (!answer.is_object()) return {};
        const auto payload = answer.find("resultCode");
        if (payload == answer.end() || !payload->is_object()) return {};
        const auto token = payload->find("token");
        return token != payload->end() && token->is_string() ? token->get<std::string>() : std::string();
    }

    static nlohmann::json decode(const httplib::Result& result)
    {
        if (!result) return nlohmann::json(nlohmann::json::value_t::discarded);
        return nlohmann::json::parse(result->body, nullptr, false);
    }

private:
    const server::StandInServer& server_;
    std::optional<httplib::Client> http_;
};
