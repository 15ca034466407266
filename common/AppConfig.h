#pragma once
// Compiled-in addresses of the business API and the image host, each overridable by an environment variable
// (MERCHANT_API_BASE, MERCHANT_IMAGE_BASE) and, in tests, by the setters. Every address ends in "/".

#include <string>

class AppConfig {
public:
    static constexpr const char* kDefaultBusinessBaseUrl = "http://127.0.0.1:8780/";
    static constexpr const char* kDefaultImageBaseUrl = "http://127.0.0.1:8780/images/";

    static std::string businessBaseUrl();
    // The address of a business API path, e.g. businessUrl("user/login").
    static std::string businessUrl(const std::string& path) { return businessBaseUrl() + path; }
    static std::string imageBaseUrl();
    // An empty text goes back to the environment variable or the default.
    static void setBusinessBaseUrl(const std::string& url);
    static void setImageBaseUrl(const std::string& url);
};
