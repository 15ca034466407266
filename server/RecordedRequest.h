#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>

namespace server {

// One request as the stand-in server received it.
struct RecordedRequest {
    using Parameters = std::multimap<std::string, std::string>;

    std::string method;   // "GET", "POST", ...
    std::string path;     // without the leading "/", without the query: "user/login", "manager/index.php"
    std::string route;    // what the server routes on: the path, plus "?mod=..&act=.." for "manager/index.php"
    Parameters query;     // decoded URL query parameters
    Parameters form;      // decoded form-body parameters (URL-encoded or the text parts of a multipart body)
    Parameters headers;   // header names in lower case
    std::string body;     // raw request body

    // A parameter by name: the form body first, then the query.
    std::optional<std::string> param(const std::string& name) const
    {
        if (auto it = form.find(name); it != form.end()) return it->second;
        if (auto it = query.find(name); it != query.end()) return it->second;
        return std::nullopt;
    }

    // How often a parameter occurs in the query and the form body together.
    std::size_t paramCount(const std::string& name) const { return query.count(name) + form.count(name); }

    std::optional<std::string> header(const std::string& lowerCaseName) const
    {
        if (auto it = headers.find(lowerCaseName); it != headers.end()) return it->second;
        return std::nullopt;
    }
};

}  // namespace server
