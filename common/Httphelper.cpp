#include "common/Httphelper.h"

#include "common/AnswerCode.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/HttpClient.h"
#include "platform/net/JpegEncoder.h"
#include "platform/ui/graphics/Image.h"

using platform::Value;
using platform::net::FormFile;
using platform::net::HttpClient;
using platform::net::ResponseDecoding;
using platform::signals::Disposable;
using platform::signals::Subscriber;

namespace {

// The forced-logout check of every answer; it needs no helper object, so answers do not make one.
void postForcedLogoutIfAsked(const Value& answer) {
    const Value* code = answer.find("code");
    if (!code || code->isNull()) return;
    if (AnswerCode::is(*code, Httphelper::kForcedLogoutCode))
        platform::NotificationCenter::defaultCenter().post(Httphelper::kForcedLogoutNotification);
}

enum class Verb { Get, FormPost, MultipartPost };

// How one request method sends and decodes.
struct Recipe {
    Verb verb = Verb::Get;
    double timeout = 10;
    ResponseDecoding decoding = ResponseDecoding::Json;
    std::vector<std::string> acceptableTypes;
    bool addSource = true;
    bool checkForcedLogout = true;
    std::optional<std::string> token;
    std::vector<FormFile> files;
};

const std::vector<std::string>& jsonTypes() {
    static const std::vector<std::string> types{"application/json", "text/json", "text/javascript", "text/html"};
    return types;
}


constexpr double kJpegQuality = 0.8;

Recipe jsonRecipe(Verb verb, double timeout) {
    Recipe recipe;
    recipe.verb = verb;
    recipe.timeout = timeout;
    recipe.acceptableTypes = jsonTypes();
    return recipe;
}

// The caller's parameters (a copy already), with "source" = "IOS" replacing any the caller gave.
Value withSource(Value params) {
    if (auto* dictionary = params.dictionary()) {
        (*dictionary)["source"] = Value("IOS");
        return params;
    }
    return Value(Value::Dictionary{{"source", Value("IOS")}});
}

std::optional<std::string> tokenOf(const Value& headerDic) {
    if (const Value* token = headerDic.find("token")) return token->textLenient();
    return std::nullopt;
}

// JPEG bytes of a picture: an image is encoded, data is taken as JPEG already.
std::optional<Value::Data> jpegOf(const Value& picture) {
    if (const auto* data = picture.data()) return *data;
    if (auto image = picture.objectAs<platform::ui::Image>()) {
        auto jpeg = platform::net::JpegEncoder::encode(image->pixelWidth(), image->pixelHeight(), image->rgba(),
                                                       kJpegQuality);
        if (!jpeg.empty()) return jpeg;
    }
    return std::nullopt;
}

// File name of the picture at `index`: the local time "yyyyMMddHHmmss", "-", the index, ".jpg".
std::string pictureFileName(std::size_t index) {
    const platform::DateFormatter formatter("yyyyMMddHHmmss");
    return formatter.stringFromSeconds(platform::Date::now()) + "-" + std::to_string(index) + ".jpg";
}

void addPicture(std::vector<FormFile>& files, const Value& picture, const std::string& fieldName, std::size_t index) {
    if (auto jpeg = jpegOf(picture)) files.push_back({fieldName, pictureFileName(index), "image/jpeg", std::move(*jpeg)});
}

Httphelper::RequestSignal request(std::string url, Value params, Recipe recipe) {
    if (recipe.addSource) params = withSource(std::move(params));
    return Httphelper::RequestSignal::create(
        [url = std::move(url), params = std::move(params), recipe = std::move(recipe)](
            std::shared_ptr<Subscriber<Value>> subscriber) {
            auto client = HttpClient::create();
            client->setTimeoutInterval(recipe.timeout);
            client->setAcceptableContentTypes(recipe.acceptableTypes);
            client->setResponseDecoding(recipe.decoding);
            client->setMaximumResponseSize(Httphelper::kMaximumAnswerBytes);
            if (recipe.token) client->setHeader("token", *recipe.token);

            auto success = [subscriber, check = recipe.checkForcedLogout](const Value& answer) {
                if (check) postForcedLogoutIfAsked(answer);
                subscriber->sendNext(answer);
                subscriber->sendCompleted();
            };
            auto failure = [subscriber](const platform::Error& error) { subscriber->sendError(error); };
            switch (recipe.verb) {
                case Verb::Get:
                    client->GET(url, params, std::move(success), std::move(failure));
                    break;
                case Verb::FormPost:
                    client->POST(url, params, std::move(success), std::move(failure));
                    break;
                case Verb::MultipartPost:
                    client->POST(url, params, recipe.files, std::move(success), std::move(failure));
                    break;
            }
            // The running request keeps its client; the subscription only needs to reach it to cancel it.
            std::weak_ptr<HttpClient> weak = client;
            return Disposable([weak] {
                if (auto running = weak.lock()) running->cancel();
            });
        });
}

}  // namespace

Httphelper::RequestSignal Httphelper::AFGET(const std::string& url, const Value& params) {
    return request(url, params, jsonRecipe(Verb::Get, 10));
}

Httphelper::RequestSignal Httphelper::AFPOST(const std::string& url, const Value& params) {
    return request(url, params, jsonRecipe(Verb::FormPost, 10));
}

Httphelper::RequestSignal Httphelper::AAFGET(const std::string& url, const Value& params) {
    Recipe recipe;
    recipe.verb = Verb::Get;
    recipe.timeout = 10;
    recipe.decoding = ResponseDecoding::Raw;
    recipe.acceptableTypes = {"text/html", "text/plain"};
    recipe.addSource = false;
    recipe.checkForcedLogout = false;
    return request(url, params, std::move(recipe));
}

Httphelper::RequestSignal Httphelper::AFGET(const std::string& url, const Value& params, const Value& headerDic) {
    Recipe recipe = jsonRecipe(Verb::Get, 60);
    recipe.token = tokenOf(headerDic);
    return request(url, params, std::move(recipe));
}

Httphelper::RequestSignal Httphelper::AFPOST(const std::string& url, const Value& params, const Value& headerDic) {
    Recipe recipe = jsonRecipe(Verb::FormPost, 10);
    recipe.token = tokenOf(headerDic);
    return request(url, params, std::move(recipe));
}

Httphelper::RequestSignal Httphelper::AFPOSTIMAGEDICT(const std::string& url, const Value& image,
                                                      const Value& params) {
    Recipe recipe = jsonRecipe(Verb::MultipartPost, 30);
    if (const auto* entries = image.array()) {
        for (std::size_t i = 0; i < entries->size(); ++i) {
            const Value& entry = (*entries)[i];
            const Value* picture = entry.find("image");
            const Value* name = entry.find("imageName");
            auto fieldName = name ? name->textLenient() : std::nullopt;
            if (picture && fieldName) addPicture(recipe.files, *picture, *fieldName, i);
        }
    }
    return request(url, params, std::move(recipe));
}

Httphelper::RequestSignal Httphelper::AFPOSTIMAGE(const std::string& url, const Value& image, const Value& params,
                                                  const std::string& imgaeName) {
    Recipe recipe = jsonRecipe(Verb::MultipartPost, 30);
    if (const auto* pictures = image.array()) {
        for (std::size_t i = 0; i < pictures->size(); ++i) addPicture(recipe.files, (*pictures)[i], imgaeName, i);
    }
    return request(url, params, std::move(recipe));
}

void Httphelper::mangeForceLogout(const Value& answer) { postForcedLogoutIfAsked(answer); }
