// The marketing pieces that no screen opens yet, driven as a screen would use them, in the whole application
// against the stand-in server on the virtual clock: the ad-management view model and its rows, the cash
// application, the gift pop-up in both modes and the coupon screen.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Httphelper.h"
#include "marketing/ZPWADApplyCashViewModel.h"
#include "marketing/ZPWADManageTableViewCell.h"
#include "marketing/ZPWADManageViewModel.h"
#include "marketing/ZPWCouponViewController.h"
#include "marketing/ZPWGiftPopView.h"
#include "platform/foundation/Date.h"
#include "tests/acceptance/AppFixture.h"

using namespace platform::ui;
using platform::Value;
using server::Failure;

namespace {

// What a view model announced.
struct Heard {
    // Every value sent on updatedContentSignal is kept in arrival order, while errors only counts
    // errorSignal emissions, whether or not they carry an error.
    std::vector<Value> contents;
    std::size_t errors = 0;
};

// Works with any view model that exposes both signals; the lambdas capture the shared Heard by
// value, so the record stays valid for as long as the subscriptions keep their lambdas.
template <class ViewModel>
std::shared_ptr<Heard> listen(const std::shared_ptr<ViewModel>& viewModel) {
    auto heard = std::make_shared<Heard>();
    viewModel->updatedContentSignal().subscribe([heard](const Value& v) { heard->contents.push_back(v); });
    viewModel->errorSignal().subscribe([heard](const std::optional<platform::Error>&) { ++heard->errors; });
    return heard;
}

// Each test starts from a launch past the guide with stored login data, settled so that
// launch-time requests have already answered before a test clears or counts requests.
class MarketingPiecesTest : public acceptance::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        launchPastGuide(&AppTest::storeLoginData);
        settle();
    }
    // Puts in the token that the user-info manager currently reads, which is the one
    // storeLoginData saved, and overwrites any "token" key already in params.
    Value withToken(Value::Dictionary params) {
        params["token"] = Value(ZPWUserInfoManagerShared::sharedInstance().readToken());
        return Value(std::move(params));
    }
};

// Page 1 with pageSize 2 gives two rows; page 2 then adds only one row (id "503"), so the list
// grows from 2 to 3 instead of being replaced.
TEST_F(MarketingPiecesTest, AdListReplacesOnTheFirstPageAppendsLaterOnesAndAnnouncesEveryAnswer) {
    auto viewModel = std::make_shared<ZPWADManageViewModel>();
    auto heard = listen(viewModel);
    EXPECT_EQ(viewModel->pageNO(), 1);
    viewModel->requestADManage(withToken({{"pageNO", Value(1)}, {"pageSize", Value(2)}}));
    settle();
    ASSERT_EQ(viewModel->dataArray().size(), 2u);
    EXPECT_EQ(viewModel->dataArray()[0]->idStr, std::optional<std::string>("501"));
    // The page number is set before the request because the view model reads it to decide between
    // appending and replacing.
    viewModel->setPageNO(2);
    viewModel->requestADManage(withToken({{"pageNO", Value(2)}, {"pageSize", Value(2)}}));
    settle();
    ASSERT_EQ(viewModel->dataArray().size(), 3u);
    EXPECT_EQ(viewModel->dataArray()[2]->idStr, std::optional<std::string>("503"));
    // A refused first page empties the list and is still announced.
    server().setFailure("marketing/ad/detail/business", Failure::withCode(100001, "失败"));
    // Going back to page 1 makes the refused answer replace the list, which leaves it empty.
    viewModel->setPageNO(1);
    viewModel->requestADManage(withToken({{"pageNO", Value(1)}}));
    settle();
    EXPECT_TRUE(viewModel->dataArray().empty());
    // Three empty announcements: two for the successful pages and one for the refusal with a code.
    EXPECT_EQ(heard->contents, (std::vector<Value>{Value(), Value(), Value()}));
    // A server error goes out on errorSignal and adds no content, so contents stays at three.
    server().setFailure("marketing/ad/detail/business", Failure::serverError());
    viewModel->requestADManage(withToken({{"pageNO", Value(1)}}));
    settle();
    EXPECT_EQ(heard->errors, 1u);
}

TEST_F(MarketingPiecesTest, AdActionsAnnounceTheirTagsAndIgnoreAnswersOfAnotherShape) {
    auto viewModel = std::make_shared<ZPWADManageViewModel>();
    auto heard = listen(viewModel);
    // Three requests leave before one settle, so the expected order delete, stop, submit relies on
    // their answers being handled in the order they were sent.
    viewModel->requestDeleteAD(withToken({{"id", Value("501")}}));
    viewModel->requestStopSendAD(withToken({{"id", Value("501")}}));
    viewModel->requestSubmitAD(withToken({{"id", Value("501")}}));
    settle();
    // Editing is asked for only after the first three have answered, so "editing" is always
    // fourth.
    viewModel->requestEditingAD(withToken({{"id", Value("501")}}));
    settle();
    EXPECT_EQ(heard->contents,
              (std::vector<Value>{Value("delete"), Value("stop"), Value("submit"), Value("editing")}));
    // After the editing answer the view model holds a model and a dictionary.
    EXPECT_TRUE(viewModel->adModel());
    EXPECT_TRUE(viewModel->dict().isDictionary());

    // A null body for delete and an array body for detail are both ignored: no tag is announced
    // and no error is counted, so the totals stay at 4 and 0.
    server().setFailure("manager/index.php?mod=advertising&act=del", Failure::nullBody());
    server().setFailure("manager/index.php?mod=advertising&act=detail", Failure::arrayBody());
    viewModel->requestDeleteAD(withToken({}));
    viewModel->requestEditingAD(withToken({}));
    settle();
    EXPECT_EQ(heard->contents.size(), 4u);
    EXPECT_EQ(heard->errors, 0u);
}

TEST_F(MarketingPiecesTest, CashApplicationPostsItsPathAndAnnouncesTheAnswer) {
    auto viewModel = std::make_shared<ZPWADApplyCashViewModel>();
    auto heard = listen(viewModel);
    // Clearing first makes the application the only request that gets counted.
    server().clearRequests();
    viewModel->applyCash(withToken({{"money", Value("100")}}));
    settle();
    ASSERT_EQ(server().requests().size(), 1u);
    EXPECT_EQ(server().requests()[0].method, "POST");
    // The recorded path is the bare script, while the route keeps the query that failures are
    // keyed by.
    EXPECT_EQ(server().requests()[0].path, "manager/index.php");
    EXPECT_EQ(server().requests()[0].route, "manager/index.php?mod=advance&act=add");
    EXPECT_EQ(heard->contents, (std::vector<Value>{Value()}));
    ASSERT_TRUE(viewModel->adModel());
    // A plain-text answer adds no announcement, so contents stays at the single earlier one.
    server().setFailure("manager/index.php?mod=advance&act=add", Failure::textBody());
    viewModel->applyCash(withToken({}));
    settle();
    EXPECT_EQ(heard->contents.size(), 1u);
}

TEST_F(MarketingPiecesTest, AdRowsChooseTheirLayoutByIdentifierAndCallOnlySetCallbacks) {
    struct Case {
        std::optional<std::string> identifier;
        const char* left;
        const char* right;
    };
    // Only "release" gives the change/refund button pair; "history" and a missing identifier both
    // give the delete/republish pair.
    const Case cases[] = {{"release", "内容修改", "申请退订"}, {"history", "删除", "再次发布"}, {std::nullopt, "删除", "再次发布"}};
    for (const auto& c : cases) {
        auto cell = ZPWADManageTableViewCell::initWithStyle(TableViewCellStyle::Default, c.identifier);
        // Comparing with optional("release") is false for nullopt, so the case without an
        // identifier checks the history buttons.
        const bool release = c.identifier == std::optional<std::string>("release");
        auto left = release ? cell->changeContentButton() : cell->cancelButton();
        auto right = release ? cell->applyMoneyButton() : cell->editingButton();
        ASSERT_TRUE(left && right);
        EXPECT_EQ(left->titleForState(ControlStateNormal), std::optional<std::string>(c.left));
        EXPECT_EQ(right->titleForState(ControlStateNormal), std::optional<std::string>(c.right));
        EXPECT_FALSE(cell->resubButton());
    }

    auto cell = ZPWADManageTableViewCell::initWithStyle(TableViewCellStyle::Default, std::string("release"));
    // On a 320 x 110 row the two bottom buttons are each 159.5 wide, the second starting where the
    // first ends, at y 87.5 with height 21.
    cell->setFrame({0, 0, 320, 110});
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->picImageView()->frame(), (Rect{10, 10, 60, 60}));
    EXPECT_EQ(cell->changeContentButton()->frame(), (Rect{0, 87.5, 159.5, 21}));
    EXPECT_EQ(cell->applyMoneyButton()->frame(), (Rect{159.5, 87.5, 159.5, 21}));

    auto model = std::make_shared<ZPWADManageModel>();
    // Only the first comma-separated picture is fetched, under the "images/" prefix; an empty
    // storeName gives an empty title rather than no text.
    model->pics = "ad/square.jpg,ad/wide.jpg";
    model->storeName = "";
    server().clearRequests();
    cell->loadData(model);
    settle();
    EXPECT_EQ(cell->adTitleLabel()->text(), std::optional<std::string>(""));
    ASSERT_EQ(server().requests().size(), 1u);
    EXPECT_EQ(server().requests()[0].path, "images/ad/square.jpg");

    std::vector<std::string> calls;
    // Tapping before any callback is set must neither crash nor record anything.
    driver.tap(cell->changeContentButton());  // no callback yet: nothing
    cell->clickChangeBlock([&](const std::shared_ptr<ZPWADManageModel>&) { calls.push_back("first"); });
    // Setting the callback a second time replaces the first, and the callback receives the very
    // model given to loadData.
    cell->clickChangeBlock([&](const std::shared_ptr<ZPWADManageModel>& m) {
        calls.push_back(m == model ? "second with the row" : "second");
    });
    // The action is called directly, just as the button's tap would call it.
    cell->clickChangeButton(*cell->changeContentButton());
    EXPECT_EQ(calls, (std::vector<std::string>{"second with the row"}));
}

// Mode 0 lists the kinds; choosing "优惠券" reports "2" once and removes the pop view.
TEST_F(MarketingPiecesTest, GiftKindsReportTheChosenKindOnceAndLeave) {
    auto host = driver.topViewController()->view();
    std::vector<std::string> chosen;
    ZPWGiftPopView::showPopInView(host, 0, [&](const std::string& kind) { chosen.push_back(kind); });
    layout();
    EXPECT_EQ(driver.findAllByClass("ZPWGiftPopView").size(), 1u);
    snapshot("gift-pop-kinds");
    driver.tapText("优惠券");
    EXPECT_EQ(chosen, (std::vector<std::string>{"2"}));
    EXPECT_TRUE(driver.findAllByClass("ZPWGiftPopView").empty());
}

TEST_F(MarketingPiecesTest, DateChooserTitlesBoundsAndItsTwoWaysOut) {
    auto host = driver.topViewController()->view();
    // Type 2 gets the end-time title, and both 1 and 7 get the start-time title; each pop is
    // dismissed with "取消" before the next one shows.
    for (const auto& [type, title] : {std::pair{2, "请选择结束时间"}, std::pair{1, "请选择起始时间"}, std::pair{7, "请选择起始时间"}}) {
        ZPWGiftPopView::showDatePopInView(host, type, {});
        layout();
        EXPECT_TRUE(driver.isShowing(title)) << type;
        driver.tapText("取消");
    }
    EXPECT_TRUE(driver.findAllByClass("ZPWGiftPopView").empty());

    std::vector<platform::Value::Date> dates;
    // Taken before the pop is built, so the picker's lower bound is at or after this time.
    const double built = platform::Date::now();
    ZPWGiftPopView::showDatePopInView(host, 1, [&](const platform::Value::Date& d) { dates.push_back(d); });
    layout();
    auto pop = std::dynamic_pointer_cast<ZPWGiftPopView>(driver.findAllByClass("ZPWGiftPopView").front());
    ASSERT_TRUE(pop && pop->datePicker());
    snapshot("gift-pop-date");
    // A date thirty days back is clamped up to no earlier than the time the pop was built.
    pop->datePicker()->setDate({built - 86400 * 30});
    EXPECT_GE(pop->datePicker()->date().secondsSince1970, built);
    // A date far past the upper bound is clamped to no later than the one dateFromString parses
    // from "2099-01-01 00:00:00".
    pop->datePicker()->setDate({4102444800.0 + 86400 * 400});
    EXPECT_LE(pop->datePicker()->date().secondsSince1970, ZPWGiftPopView::dateFromString("2099-01-01 00:00:00")->secondsSince1970);
    // Three days ahead is in range; "确定" reports it to the callback once, checked to within a day.
    pop->datePicker()->setDate({built + 86400 * 3});
    driver.tapText("确定");
    ASSERT_EQ(dates.size(), 1u);
    EXPECT_NEAR(dates[0].secondsSince1970, built + 86400 * 3, 86400);

    // The gift-kind call always shows the kinds, so its callback hears the choice.
    std::vector<std::string> chosen;
    ZPWGiftPopView::showPopInView(host, 1, [&](const std::string& kind) { chosen.push_back(kind); });
    layout();
    // In mode 1 "礼品券" reports "1".
    driver.tapText("礼品券");
    EXPECT_EQ(chosen, (std::vector<std::string>{"1"}));
}

TEST_F(MarketingPiecesTest, CouponScreenStacksItsSectionsAndLeavesOutUnsetOnes) {
    // Each screen is pushed without animation and settled, so its layout and its image request are
    // done before checks run.
    auto open = [&](std::optional<std::string> content, std::optional<std::string> image,
                    std::optional<std::string> count) {
        auto screen = std::make_shared<ZPWCouponViewController>();
        screen->setContent(std::move(content));
        screen->setImageUrl(std::move(image));
        screen->setCouponNum(std::move(count));
        rootNavigation()->pushViewController(screen, false);
        settle();
        return screen;
    };
    server().clearRequests();
    auto full = open("到店消费满100元送手工甜品一份,报名的顾客还可免费领取招牌凉菜一道。", "ad/square.jpg", "50");
    settle();
    ASSERT_TRUE(full->textPanel() && full->picturePanel() && full->countLabel());
    EXPECT_TRUE(driver.isShowing("促销活动"));
    // Worked stack: the text panel starts at 64, the picture panel 10 below it and 180 high (a 160
    // picture plus 20), and the count label 20 below that.
    EXPECT_EQ(full->textPanel()->frame().minY(), 64);
    EXPECT_EQ(full->picturePanel()->frame().minY(), full->textPanel()->frame().maxY() + 10);
    EXPECT_EQ(full->picturePanel()->frame().height(), 160 + 20);
    EXPECT_EQ(full->countLabel()->frame().minY(), full->picturePanel()->frame().maxY() + 20);
    EXPECT_EQ(full->countLabel()->text(), std::optional<std::string>("共计礼品发放50份"));
    ASSERT_EQ(server().requests().size(), 1u);
    EXPECT_EQ(server().requests()[0].path, "images/ad/square.jpg");
    snapshot("coupon-screen");

    server().clearRequests();
    // A missing content and an empty image string both leave out their panels, so the count label
    // rises to 64 + 20 and no image request is made.
    auto sparse = open(std::nullopt, "", std::string("8"));
    EXPECT_FALSE(sparse->textPanel());
    EXPECT_FALSE(sparse->picturePanel());
    EXPECT_EQ(sparse->countLabel()->frame().minY(), 64 + 20);
    EXPECT_TRUE(server().requests().empty());
}

}  // namespace
