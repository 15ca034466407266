// The requests of the spread statistics and the sign-up list against the stand-in server: what each client makes
// of the answers (models, empty pages, refusals passed on with their message), the parameters the verify and the
// coupon-use requests send, and the cells' texts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "marketing/ZPWGiftCheckModel.h"
#include "marketing/ZPWGiftClient.h"
#include "marketing/ZPWGiftUsedCell.h"
#include "marketing/ZPWGiftUsedModel.h"
#include "marketing/ZPWMarketingClient.h"
#include "marketing/ZPWMarketingDetailModel.h"
#include "marketing/ZPWMarketingManageTableViewCell.h"
#include "marketing/ZPWMarketingModel.h"
#include "tests/support/AnswerProbe.h"
#include "tests/support/AppTestFixture.h"

using platform::Value;
using server::Failure;
using testsupport::await;
using testsupport::dict;
using testsupport::isUnusable;
using testsupport::plain;

namespace {

class SpreadAndSignupRequestsTest : public testsupport::AppTestFixture {
protected:
    void SetUp() override {
        AppTestFixture::SetUp();
        if (HasFatalFailure()) return;
        token = signInToken();
        ASSERT_FALSE(token.empty());
    }
    Value tokenOnly() const { return dict({{"token", Value(token)}}); }
    Value page(int number, const char* adId = nullptr) const {
        Value::Dictionary params{{"token", Value(token)}, {"pageSize", Value(10)}, {"pageNumber", Value(number)}};
        if (adId) params["adId"] = Value(adId);
        return Value(std::move(params));
    }
    static std::string refusalMessage(const Value& value) {
        const Value* refused = value.find("refused");
        return refused && refused->text() ? *refused->text() : "<no refusal>";
    }

    std::string token;
    ZPWMarketingClient marketing;
    ZPWGiftClient gift;
};

TEST_F(SpreadAndSignupRequestsTest, StatisticsAndReaderPagesMapToTheirModels) {
    const auto statistics = await(plain(marketing.clientRequestMarketingData(tokenOnly())));
    ASSERT_TRUE(statistics.value);
    auto model = statistics.value->objectAs<ZPWMarketingModel>();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->adId, 5001);
    EXPECT_EQ(model->brandName, "老街味道小馆");
    EXPECT_EQ(model->countPacket, "3");
    EXPECT_EQ(model->readNum, "23");
    EXPECT_EQ(model->surplusMoney, "36.00");
    ASSERT_TRUE(model->count);
    ASSERT_EQ(model->count->size(), 7u);
    EXPECT_EQ((*model->count)[0]->time, "06-14");
    EXPECT_EQ((*model->count)[0]->count, "1");
    EXPECT_FALSE(model->resultCode);

    const auto readers = await(plain(marketing.clientRequestSendPacketData(page(4, "5001"))));
    ASSERT_TRUE(readers.value && readers.value->isArray());
    ASSERT_EQ(readers.value->array()->size(), 5u);
    auto first = (*readers.value->array())[0].objectAs<ZPWMarketingDetailModel>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->aid, "7031");
    EXPECT_FALSE(first->add_time.value_or("").empty());

    const auto signups = await(plain(gift.clientRequestGiftListData(page(3))));
    ASSERT_TRUE(signups.value && signups.value->isArray());
    ASSERT_EQ(signups.value->array()->size(), 3u);
    auto odd = (*signups.value->array())[0].objectAs<ZPWGiftUsedModel>();
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->couponId, "A2021");
    EXPECT_EQ(odd->userName, "梁晨");
}

TEST_F(SpreadAndSignupRequestsTest, RefusalsCarryTheirMessageAndOtherUnusableAnswersCarryNothing) {
    struct Route {
        const char* path;
        std::function<platform::signals::Signal<Value>()> send;
    };
    const Route routes[] = {
        {"marketing/effect/business", [&] { return plain(marketing.clientRequestMarketingData(tokenOnly())); }},
        {"marketing/effect/list", [&] { return plain(marketing.clientRequestSendPacketData(page(1, "5001"))); }},
        {"marketing/coupon/list/business", [&] { return plain(gift.clientRequestGiftListData(page(1))); }},
    };
    for (const auto& route : routes) {
        SCOPED_TRACE(route.path);
        server.setFailure(route.path, Failure::withCode(100009, "稍后再来"));
        auto out = await(route.send());
        ASSERT_TRUE(out.value);
        EXPECT_EQ(refusalMessage(*out.value), "稍后再来");
        for (const Failure& failure : {Failure::nullBody(), Failure::arrayBody(), Failure::textBody()}) {
            server.setFailure(route.path, failure);
            out = await(route.send());
            ASSERT_TRUE(out.value);
            EXPECT_TRUE(isUnusable(*out.value)) << out.value->toJsonText();
        }
        server.clearFailures();
    }
    // A success whose list payload is not an array is an empty page; the statistics need an object.
    server.setFailure("marketing/coupon/list/business",
                      Failure::withBody(R"({"code":100000,"message":"成功","resultCode":null})"));
    auto empty = await(plain(gift.clientRequestGiftListData(page(1))));
    ASSERT_TRUE(empty.value && empty.value->isArray());
    EXPECT_TRUE(empty.value->array()->empty());
    server.setFailure("marketing/effect/business", Failure::withBody(R"({"code":"100000","resultCode":"x"})"));
    auto noObject = await(plain(marketing.clientRequestMarketingData(tokenOnly())));
    ASSERT_TRUE(noObject.value);
    EXPECT_TRUE(isUnusable(*noObject.value));
}

TEST_F(SpreadAndSignupRequestsTest, VerifyPostsTheNumberAndTheUnusedUseRequestPostsTheTextUnchanged) {
    const auto deleted = sendAlone(
        [&] { return plain(gift.clientRequestDelete(dict({{"token", Value(token)}, {"couponId", Value(2003)}}))); },
        [](const Value& v) { return v.objectAs<ZPWGiftCheckModel>() != nullptr; });
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->method, "POST");
    EXPECT_EQ(deleted->path, "marketing/coupon/del");
    EXPECT_EQ(deleted->param("couponId"), "2003");
    EXPECT_EQ(deleted->param("source"), "IOS");

    const auto used = sendAlone(
        [&] { return plain(gift.clientRequestgiftCheckData(dict({{"token", Value(token)}, {"couponId", Value("A2021")}}))); },
        [](const Value& v) { return v.objectAs<ZPWGiftCheckModel>() != nullptr; });
    ASSERT_TRUE(used);
    EXPECT_EQ(used->method, "POST");
    EXPECT_EQ(used->route, "manager/index.php?mod=coupon&act=use");
    EXPECT_EQ(used->param("couponId"), "A2021");

    server.setFailure("marketing/coupon/del", Failure::nullBody());
    const auto none = await(plain(gift.clientRequestDelete(dict({{"token", Value(token)}, {"couponId", Value(2004)}}))));
    ASSERT_TRUE(none.value);
    EXPECT_FALSE(none.value->objectAs<ZPWGiftCheckModel>());
}

TEST(SpreadAndSignupCellsTest, TimesAreSpreadOutAndTheKeptBlockRunsOnce) {
    EXPECT_EQ(ZPWMarketingManageTableViewCell::widenedTime("2015-06-01 09:30:00"),
              "2015-06-01           09:30:00");
    EXPECT_EQ(ZPWGiftUsedCell::twoLineTime("2015-06-01 09:30:00"), "2015-06-01\n   09:30:00");
    EXPECT_EQ(ZPWGiftUsedCell::twoLineTime(""), "");

    ZPWMarketingManageTableViewCell reader(platform::ui::TableViewCellStyle::Default, std::string("ID"));
    reader.loadData(nullptr);
    EXPECT_EQ(reader.label1()->text(), "");

    ZPWGiftUsedCell cell(platform::ui::TableViewCellStyle::Default, std::string("UsedCell"));
    auto model = std::make_shared<ZPWGiftUsedModel>();
    model->userName = "张伟";
    cell.setModelData(model);
    EXPECT_EQ(cell.nameLabel()->text(), "张伟");
    EXPECT_EQ(cell.phoneLabel()->text(), "");
    cell.setBaceModel(model);
    std::vector<std::shared_ptr<ZPWGiftUsedModel>> calls;
    cell.clickCellButtonBlock([&](const std::shared_ptr<ZPWGiftUsedModel>& m) { calls.push_back(m); });
    cell.validationGift(nullptr);
    cell.validationGift(nullptr);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], model);
}

}  // namespace
