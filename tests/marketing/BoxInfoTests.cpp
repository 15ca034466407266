/*
 * Tests the box view model and the ad manage service against the test server from AppTestFixture,
 * signing in first to get a token. ObservedService wraps the real box request and records every
 * answer before it reaches the view model. Announcements records what the view model then puts on
 * its content and error signals. requestBox wires both together and runs the main loop until one
 * of them has something. The cases cover the seeded box mapped field by field, answers that are no
 * object, transport failures, refusals carrying a server code, each ad request's verb, route and
 * parameters, cancelling on release, and mapping models straight from JSON.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/ServerMessage.h"
#include "marketing/ZPWADManageModel.h"
#include "marketing/ZPWADModel.h"
#include "marketing/ZPWBoxInfoViewModel.h"
#include "tests/support/AnswerProbe.h"
#include "tests/support/AppTestFixture.h"
#include "tests/support/Drained.h"

using platform::RunLoop;
using platform::Value;
using platform::signals::Signal;
using server::Failure;
using testsupport::await;
using testsupport::dict;
using testsupport::Outcome;

namespace {

// The real box request, counting the answers that pass on to the view model.
class ObservedService : public ZPWADManageService {
public:
    std::vector<Value> answers;
    // doNext records a plain copy of each answer and passes the answer on to the view model
    // unchanged.
    AnswerSignal<ZPWBoxInfoModel> serviceRequestBoxInfo(const Value& params) override {
        return ZPWADManageService::serviceRequestBoxInfo(params).doNext(
            [this](const Answer<ZPWBoxInfoModel>& answer) { answers.push_back(testsupport::plain(answer)); });
    }
};

// Everything the box view model announces.
struct Announcements {
    std::vector<Value> contents;
    std::vector<std::optional<platform::Error>> errors;
    platform::signals::Disposable a, b;
    // Subscribes to both signals on construction; the handlers write into this object, so it must
    // outlive any delivery.
    explicit Announcements(const ZPWBoxInfoViewModel& viewModel)
        : a(viewModel.updatedContentSignal().subscribe([this](const Value& v) { contents.push_back(v); })),
          b(viewModel.errorSignal().subscribe(
              [this](const std::optional<platform::Error>& e) { errors.push_back(e); })) {}
    // Disposing on destruction stops a late delivery from writing into a freed object once
    // requestBox replaces it.
    ~Announcements() {
        a.dispose();
        b.dispose();
    }
};

class BoxInfoTest : public testsupport::AppTestFixture {
protected:
    void SetUp() override {
        AppTestFixture::SetUp();
        // A fatal failure in the base SetUp only ends that function, so this one has to stop here
        // by itself.
        if (HasFatalFailure()) return;
        token = signInToken();
        ASSERT_FALSE(token.empty());
        // Clears the sign-in request so that each test's server.requests() holds only that test's
        // own requests.
        server.clearRequests();
    }

    // A box view model over the observed service; runs until its request has answered or failed.
    std::shared_ptr<ZPWBoxInfoViewModel> requestBox(Announcements*& announcements) {
        auto viewModel = std::make_shared<ZPWBoxInfoViewModel>();
        service = std::make_shared<ObservedService>();
        viewModel->setService(service);
        // Replacing owned drops the previous Announcements and their subscriptions; the raw
        // pointer handed back stays valid until the next call.
        owned = std::make_unique<Announcements>(*viewModel);
        announcements = owned.get();
        viewModel->requestBoxInfo(dict({{"token", Value(token)}}));
        // Stops at the first recorded answer or announced error, or after 60 seconds.
        RunLoop::main().runUntil([&] { return !service->answers.empty() || !owned->errors.empty(); }, 60.0);
        return viewModel;
    }

    std::string token;
    std::shared_ptr<ObservedService> service;
    std::unique_ptr<Announcements> owned;
};

}  // namespace

TEST_F(BoxInfoTest, ViewModelMapsTheSeedBoxAndAnnouncesIt) {
    Announcements* announced = nullptr;
    auto viewModel = requestBox(announced);
    ASSERT_EQ(announced->contents.size(), 1u);
    // The content signal carries a null value; the box itself is read through dataModel.
    EXPECT_TRUE(announced->contents[0].isNull());
    EXPECT_TRUE(announced->errors.empty());
    auto box = viewModel->dataModel();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->code, "100000");
    // code is kept as the text "100000" and still converts to that integer.
    EXPECT_EQ(platform::mapping::Conversion::integerValue(box->code), 100000);
    EXPECT_EQ(box->message, "成功");
    EXPECT_EQ(box->storeId, "3001");
    EXPECT_EQ(box->storePic, "store.png");
    EXPECT_EQ(box->title, "老街味道小馆");
    EXPECT_TRUE(box->content && box->content->size() > 100);
    // The link carries the server's own port and the music its base URL, so both follow wherever
    // the test server runs.
    EXPECT_EQ(box->link, "http://127.0.0.1:" + std::to_string(server.port()) + "/details/box.html");
    EXPECT_EQ(box->bgmusic, server.baseUrl() + "music/melody.mp3");
    EXPECT_EQ(box->bgmusicName, "轻快午后");
    EXPECT_EQ(box->tel, "028-85551234");
    EXPECT_EQ(box->latitude, "30.657");
    EXPECT_EQ(box->radius, "3000");
    EXPECT_EQ(box->hasCoupon, "1");
    EXPECT_EQ(box->couponNum, "50");
    ASSERT_TRUE(box->couponPics);
    ASSERT_EQ(box->couponPics->size(), 1u);
    EXPECT_EQ((*box->couponPics)[0]->pic, "coupon.png");
    ASSERT_TRUE(box->advertisingPics);
    ASSERT_EQ(box->advertisingPics->size(), 4u);
    const char* pics[] = {"ad/wide.jpg", "ad/tall.png", "ad/square.jpg", "ad/large.jpg"};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ((*box->advertisingPics)[i]->pic, pics[i]);
    EXPECT_EQ((*box->advertisingPics)[0]->content, "店内大堂,宽敞明亮");

    const auto requests = server.requests();
    // Exactly one request: a GET with the token and source IOS.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "marketing/ad/detail/business");
    EXPECT_EQ(requests[0].param("token"), token);
    EXPECT_EQ(requests[0].param("source"), "IOS");
}

TEST_F(BoxInfoTest, AnswersThatAreNotObjectsAreFailuresWithoutAnError) {
    // Null, array, text and empty bodies each make the answer unusable.
    const Failure failures[] = {Failure::nullBody(), Failure::arrayBody(), Failure::textBody(), Failure::emptyBody()};
    for (const auto& failure : failures) {
        SCOPED_TRACE(static_cast<int>(failure.kind));
        server.setFailure("marketing/ad/detail/business", failure);
        Announcements* announced = nullptr;
        auto viewModel = requestBox(announced);
        ASSERT_EQ(service->answers.size(), 1u);
        EXPECT_TRUE(testsupport::isUnusable(service->answers[0]));  // the single-model client's answer
        EXPECT_TRUE(announced->contents.empty());
        ASSERT_EQ(announced->errors.size(), 1u);
        // The error signal fires once with no error value, which tells an unusable answer apart
        // from a transport failure.
        EXPECT_FALSE(announced->errors[0]);
        EXPECT_FALSE(viewModel->dataModel());
    }
}

TEST_F(BoxInfoTest, TransportFailureGoesToTheErrorSignalWithTheError) {
    // A server error reaches the error signal with an error value set, and no content is
    // announced.
    server.setFailure("marketing/ad/detail/business", Failure::serverError());
    Announcements* announced = nullptr;
    auto viewModel = requestBox(announced);
    ASSERT_EQ(announced->errors.size(), 1u);
    EXPECT_TRUE(announced->errors[0].has_value());
    EXPECT_TRUE(announced->contents.empty());
    EXPECT_FALSE(viewModel->dataModel());
}

TEST_F(BoxInfoTest, OtherCodesAreRefusalsWithTheServersMessageOnTheErrorSignal) {
    // A plain refusal code and the forced logout answer, 200101, each reach the error signal as a
    // refusal.
    const std::pair<Failure, const char*> cases[] = {{Failure::withCode(100001, "暂无数据"), "100001"},
                                                     {Failure::forcedLogout(), "200101"}};
    for (const auto& [failure, code] : cases) {
        SCOPED_TRACE(code);
        server.setFailure("marketing/ad/detail/business", failure);
        Announcements* announced = nullptr;
        auto viewModel = requestBox(announced);
        EXPECT_TRUE(announced->contents.empty());
        ASSERT_EQ(announced->errors.size(), 1u);
        EXPECT_TRUE(ServerMessage::isRefusal(announced->errors[0]));
        // The failure text is the tip text built from the server's own message.
        EXPECT_EQ(ServerMessage::failureText(announced->errors[0]),
                  ServerMessage::tipText(platform::mapping::Text(failure.message)));
        EXPECT_FALSE(viewModel->dataModel());
    }
}

TEST_F(BoxInfoTest, AdRequestsSendTheirVerbPathAndParametersAndMapTheirAnswers) {
    ZPWADManageService ads;
    const Value params = dict({{"token", Value(token)}, {"id", Value("9")}});
    struct Case {
        const char* name;
        std::function<Signal<Value>()> request;
        const char* method;
        const char* route;
        std::function<bool(const Value&)> isExpected;
    };
    // Each case pairs a request with the verb and route it must use and with a check on what it
    // maps to; the editing detail must carry resultCode.storeId.
    const Case cases[] = {
        {"list", [&] { return testsupport::plain(ads.serviceRequestData(params)); }, "GET", "marketing/ad/detail/business",
         [](const Value& v) { return v == BaseModel::emptyArray(); }},  // the box payload is no array
        {"submit", [&] { return testsupport::plain(ads.serviceRequestSubmitData(params)); }, "POST",
         "manager/index.php?mod=store&act=update", [](const Value& v) { return bool(v.objectAs<ZPWADModel>()); }},
        {"stop", [&] { return testsupport::plain(ads.serviceRequestStopSendAD(params)); }, "POST", "marketing/ad/revoke",
         [](const Value& v) { return bool(v.objectAs<ZPWADModel>()); }},
        {"delete", [&] { return testsupport::plain(ads.servicerequestDeleteADData(params)); }, "GET",
         "manager/index.php?mod=advertising&act=del", [](const Value& v) { return bool(v.objectAs<ZPWADModel>()); }},
        {"editing", [&] { return testsupport::plain(ads.serviceRequestEditingData(params)); }, "GET",
         "manager/index.php?mod=advertising&act=detail",
         [](const Value& v) { return v.isDictionary() && v.findPath("resultCode.storeId"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The request the server recorded for this case must exist and carry the token, id and
        // source IOS.
        const auto sent = sendAlone(c.request, c.isExpected);
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->method, c.method);
        EXPECT_EQ(sent->route, c.route);
        EXPECT_EQ(sent->param("token"), token);
        EXPECT_EQ(sent->param("id"), "9");
        EXPECT_EQ(sent->param("source"), "IOS");
    }
    // The stop answer maps to a model that carries the server's message.
    auto stop = testsupport::modelOf(*await(ads.serviceRequestStopSendAD(params)).value);
    EXPECT_EQ(stop->message, "退订申请已提交");
}

TEST_F(BoxInfoTest, AdListRefusesOrIsUnusableForFailuresAndTheEditingDetailPassesOnlyObjectsOn) {
    ZPWADManageService ads;
    const Value params = dict({{"token", Value(token)}});
    server.setFailure("marketing/ad/detail/business", Failure::withCode(100001, "失败"));
    // A list refusal becomes a dictionary holding the server's message under "refused".
    EXPECT_EQ(await(testsupport::plain(ads.serviceRequestData(params))).value,
              Value(Value::Dictionary{{"refused", Value("失败")}}));
    server.setFailure("marketing/ad/detail/business", Failure::nullBody());
    // A null body makes the list unusable, and a null or array body does the same for the editing
    // detail.
    EXPECT_TRUE(testsupport::isUnusable(*await(testsupport::plain(ads.serviceRequestData(params))).value));
    server.setFailure("manager/index.php?mod=advertising&act=detail", Failure::nullBody());
    EXPECT_TRUE(testsupport::isUnusable(*await(testsupport::plain(ads.serviceRequestEditingData(params))).value));
    server.setFailure("manager/index.php?mod=advertising&act=detail", Failure::arrayBody());
    EXPECT_TRUE(testsupport::isUnusable(*await(testsupport::plain(ads.serviceRequestEditingData(params))).value));
}

TEST_F(BoxInfoTest, ReleasingTheViewModelCancelsItsRequestUnlessAutoDisposeIsCleared) {
    const struct {
        bool autoDispose;
        bool answerArrives;
    } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.autoDispose ? "autoDispose" : "autoDispose cleared");
        server.clearRequests();
        server.setFailure("marketing/ad/detail/business", Failure::delayed(std::chrono::milliseconds(1000)));
        auto observed = std::make_shared<ObservedService>();
        auto viewModel = std::make_shared<ZPWBoxInfoViewModel>();
        viewModel->setService(observed);
        viewModel->setAutoDispose(c.autoDispose);
        viewModel->requestBoxInfo(dict({{"token", Value(token)}}));
        // Waits up to 60 seconds for the server to receive the request before the view model is
        // released.
        ASSERT_TRUE(server.waitForRequests(1, std::chrono::seconds(60)));
        std::weak_ptr<ZPWBoxInfoViewModel> weak = viewModel;
        viewModel.reset();
        // Nothing else holds the view model, so reset destroys it while the request is still
        // delayed.
        EXPECT_TRUE(weak.expired());
        // The delayed answer has been delivered, or dropped with its cancelled request.
        ASSERT_TRUE(testsupport::drained());
        // An answer reaches the observed service only when autoDispose was cleared.
        EXPECT_EQ(observed->answers.size(), c.answerArrives ? 1u : 0u);
    }
}

TEST(BoxModels, MapPictureArraysByTheirElementClassesAndAdRows) {
    auto json = [](const char* text) { return Value::parseJson(text).value(); };
    auto empty = platform::mapping::ModelMapper::make<ZPWBoxInfoModel>(
        json(R"({"code":100000,"resultCode":{"advertisingPics":[],"storeId":3001}})"));
    // code and storeId given as numbers map to text.
    EXPECT_EQ(empty->code, "100000");
    EXPECT_EQ(empty->storeId, "3001");
    ASSERT_TRUE(empty->advertisingPics);
    // An empty picture array stays present and empty, while a missing couponPics stays unset.
    EXPECT_TRUE(empty->advertisingPics->empty());
    EXPECT_FALSE(empty->couponPics);
    auto rows = BaseModel::modelList<ZPWADManageModel>(
        json(R"({"code":100000,"resultCode":[{"title":"t","pics":"a.png,b.png","idStr":"7","remain_packet":3}]})"),
        true);
    ASSERT_EQ(rows.size(), 1u);
    auto row = rows.array()->at(0).objectAs<ZPWADManageModel>();
    EXPECT_EQ(row->title, "t");
    EXPECT_EQ(row->pics, "a.png,b.png");
    // remain_packet 3 becomes the text "3", and the row carries no code of its own.
    EXPECT_EQ(row->remain_packet, "3");
    EXPECT_FALSE(row->code);
    // An empty resultCode array gives the shared empty array.
    EXPECT_EQ(BaseModel::modelList<ZPWADManageModel>(json(R"({"code":100000,"resultCode":[]})"), true),
              BaseModel::emptyArray());
}
