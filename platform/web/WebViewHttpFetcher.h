#pragma once
// Installs the web views' page fetcher over platform::net::HttpClient (raw bytes, any content type, 30 s).
// Header-only so that the UI library itself does not link the network library: call install() from code that
// links platform_net (the app at launch, the test driver).

#include "platform/net/HttpClient.h"
#include "platform/web/WebView.h"

#include <memory>
#include <string>

namespace platform::ui {

class WebViewHttpFetcher {
public:
    static void install(double timeoutSeconds = 30) {
        WebView::setPageFetcher([timeoutSeconds](const std::string& url, WebView::FetchCompletion completion) {
            auto client = platform::net::HttpClient::create();
            client->setTimeoutInterval(timeoutSeconds);
            client->setResponseDecoding(platform::net::ResponseDecoding::Raw);
            client->GET(
                url, Value(),
                [completion](const Value& value) {
                    std::string body;
                    if (const auto* data = value.data()) body.assign(data->begin(), data->end());
                    completion(std::move(body), std::nullopt);
                },
                [completion](const platform::Error& error) { completion(std::nullopt, error); });
            std::weak_ptr<platform::net::HttpClient> weak = client;
            return std::function<void()>([weak] {
                if (auto c = weak.lock()) c->cancel();
            });
        });
    }
};

}  // namespace platform::ui
