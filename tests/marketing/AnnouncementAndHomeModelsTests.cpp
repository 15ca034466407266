// The announcement list mapping (rows, refusals, answers that are no object), the detail view model, and the home
// tab's unused grid table, grid cell and builders.

#include "common/AnswerEnvelope.h"
#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "marketing/ButtonModel.h"
#include "marketing/ZPWAnnouncementClient.h"
#include "marketing/ZPWAnnouncementDetailViewModel.h"
#include "marketing/ZPWAnnouncementModel.h"
#include "marketing/ZPWAnnouncementViewModel.h"
#include "marketing/ZPWHomeButtonView.h"
#include "marketing/ZPWHomeViewController.h"
#include "marketing/ZPWHomeViewModel.h"
#include "platform/ui/graphics/Screen.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using platform::Value;

namespace {

// nlohmann::json::parse throws on malformed text, so each literal here must be valid JSON before
// Value::fromJson converts it.
Value parse(const std::string& json) { return Value::fromJson(nlohmann::json::parse(json)); }

TEST(AnnouncementListMappingTest, RowsOnlyFromASuccessWithARowArray) {
    struct Case {
        const char* answer;
        bool model;        // a list model comes out (else the empty array)
        int rows;          // -1: no rows to show
        const char* refusal = nullptr;  // the typed page answer's refusal message (rows -1 and none: unusable)
    };
    // The first answer has four elements but only two rows, because only the objects count and the
    // one without an id still counts. A code sent as the text "100000" is accepted, and 100001
    // gives a refusal with its message. A resultCode that is text or absent leaves a model without
    // rows, and an answer that is no object gives no model at all.
    const Case cases[] = {
        {R"({"code":100000,"message":"成功","resultCode":[{"id":"1","title":"t","content":"c","add_time":"a"},
            {"title":"无编号"}, 7, "x"]})", true, 2},
        {R"({"code":"100000","resultCode":[]})", true, 0},
        {R"({"code":100001,"message":"查询失败","resultCode":[{"id":"1"}]})", true, -1, "查询失败"},
        {R"({"code":100000,"resultCode":"none"})", true, -1},
        {R"({"code":100000})", true, -1},
        {R"([{"id":"1"}])", false, -1},
        {R"(null)", false, -1},
        {R"("text")", false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const auto page = ZPWAnnouncementClient::announcementPage(parse(c.answer));
        // A page with no value counts as -1 rows.
        EXPECT_EQ(page.value() ? static_cast<int>(page.value()->size()) : -1, c.rows);
        EXPECT_EQ(page.refusalMessage(), c.refusal ? platform::mapping::Text(c.refusal) : std::nullopt);
        // The page is unusable only when it has neither rows nor a refusal.
        EXPECT_EQ(page.unusableReason() != nullptr, c.rows < 0 && !c.refusal);
        const Value value = ZPWAnnouncementClient::announcementList(parse(c.answer));
        const auto model = value.objectAs<ZPWAnnouncementModel>();
        // When no model comes out, the list is an empty array instead.
        ASSERT_EQ(model != nullptr, c.model);
        if (!model) {
            EXPECT_TRUE(value.isArray());
            EXPECT_EQ(value.size(), 0u);
            continue;
        }
        const auto* rows = model->pageRows();
        EXPECT_EQ(rows ? static_cast<int>(rows->size()) : -1, c.rows);
    }
    // A numeric id, 901, is kept as the text "901".
    const auto first = ZPWAnnouncementClient::announcementList(
        parse(R"({"code":100000,"resultCode":[{"id":901,"title":"t","content":"c","add_time":"a"},{"title":"x"}]})"));
    const auto& rows = *first.objectAs<ZPWAnnouncementModel>()->pageRows();
    EXPECT_EQ(rows[0]->announcementID, std::optional<std::string>("901"));
    EXPECT_EQ(rows[0]->title, std::optional<std::string>("t"));
    EXPECT_EQ(rows[0]->content, std::optional<std::string>("c"));
    EXPECT_EQ(rows[0]->add_time, std::optional<std::string>("a"));
    EXPECT_FALSE(rows[1]->announcementID);  // a row without "id" still shows
}

TEST(AnnouncementViewModelTest, ListParametersCarryTheTokenPageSizeAndPage) {
    // pageSize is the text "10", while pageNumber carries the requested page as an integer, here
    // 3.
    const Value params = ZPWAnnouncementViewModel::listParameters(3);
    ASSERT_TRUE(params.isDictionary());
    EXPECT_EQ(*params.find("pageSize"), Value("10"));
    EXPECT_EQ(params.find("pageNumber")->integer(), 3);
    EXPECT_TRUE(params.find("token")->isText());
    ZPWAnnouncementViewModel viewModel;
    // A fresh view model starts on page 1 with no rows and a client already set.
    EXPECT_EQ(viewModel.pageNO(), 1);
    EXPECT_TRUE(viewModel.dataArray().empty());
    EXPECT_TRUE(viewModel.announcementService()->announcementClient());
}

// Answers the detail request with a canned value.
class CannedDetailClient : public ZPWAnnouncementClient {
public:
    using DetailAnswer = Answer<ZPWAnnouncementDetailModel>;
    explicit CannedDetailClient(DetailAnswer answer) : answer_(std::move(answer)) {}
    // Ignores the parameters and replays the stored answer; the checks right after each request
    // rely on it arriving before the call returns.
    AnswerSignal<ZPWAnnouncementDetailModel> clinetRequestAnnouncementDetailData(const Value&) override {
        return AnswerSignal<ZPWAnnouncementDetailModel>::just(answer_);
    }

private:
    DetailAnswer answer_;
};

TEST(AnnouncementDetailViewModelTest, StoresADetailAnswerAndIgnoresAnythingElse) {
    auto viewModel = std::make_shared<ZPWAnnouncementDetailViewModel>();
    int announced = 0;
    viewModel->updatedContentSignal().subscribe([&](const Value&) { ++announced; });
    viewModel->announcementService()->setAnnouncementClient(
        std::make_shared<CannedDetailClient>(BaseModel::mapped<ZPWAnnouncementDetailModel>(Value())));
    viewModel->requesetAnnouncementDetailData(Value());
    EXPECT_EQ(announced, 0);
    EXPECT_FALSE(viewModel->announcementDetailModel());

    const auto detail = BaseModel::mapped<ZPWAnnouncementDetailModel>(
        parse(R"({"code":100000,"message":"成功","resultCode":{"id":"9","title":"标题","content":"内容"}})"));
    viewModel->announcementService()->setAnnouncementClient(std::make_shared<CannedDetailClient>(detail));
    // A success answer is kept and announced exactly once.
    viewModel->requesetAnnouncementDetailData(Value());
    EXPECT_EQ(announced, 1);
    ASSERT_TRUE(viewModel->announcementDetailModel());
    EXPECT_TRUE(AnswerEnvelope::isSuccess(*viewModel->announcementDetailModel()));
    EXPECT_EQ(viewModel->announcementDetailModel()->resultCode->title, std::optional<std::string>("标题"));
    EXPECT_EQ(viewModel->readMessage(), "");
}

TEST(HomeGridTest, TheNineEntriesInOrderAndRefilledNotAppended) {
    ZPWHomeViewModel viewModel;
    EXPECT_TRUE(viewModel.homeService()->homeClient());
    // Loading twice still gives nine entries, so each load refills the array rather than appending
    // to it.
    viewModel.loadButtonData();
    viewModel.loadButtonData();
    const auto& buttons = viewModel.buttonArray();
    ASSERT_EQ(buttons.size(), 9u);
    EXPECT_EQ(buttons[0]->name(), "品牌录入");
    EXPECT_EQ(buttons[0]->dIcon(), "icon_17");
    EXPECT_EQ(buttons[0]->nIcon(), "icon_17_1");
    EXPECT_EQ(buttons[5]->dIcon(), "icon_s16");
    EXPECT_EQ(buttons[8]->name(), "青石同盟");
    EXPECT_EQ(buttons[8]->nIcon(), "icon_14");

    // Keys that are missing or not texts leave the field empty.
    const auto odd = ButtonModel::modelWithDict(parse(R"({"name":5,"dicon":"a"})"));
    EXPECT_EQ(odd->name(), "");
    EXPECT_EQ(odd->dIcon(), "a");
    EXPECT_EQ(odd->nIcon(), "");
}

TEST(HomeGridTest, AGridCellReportsItsTagOnlyWhenClickable) {
    // Each cell is a third of the screen wide and 100 high.
    const double third = platform::ui::Screen::main().bounds().width() / 3;
    auto model = ButtonModel::modelWithDict(parse(R"({"name":"广告管理","dicon":"icon_07","nicon":"icon_07_1"})"));
    std::vector<long> taps;
    for (bool clickable : {false, true}) {
        auto cell = std::make_shared<ZPWHomeButtonView>(platform::ui::Rect{0, 0, third, 100}, model,
                                                        [&](long tag) { taps.push_back(tag); }, clickable);
        // Tag 7 for the clickable cell and 3 for the other, so the recorded tags show which cell
        // reported.
        cell->setTag(clickable ? 7 : 3);
        EXPECT_EQ(cell->label()->text(), "广告管理");
        // The frames span the cell width: the image runs from 10 to 60, the label from 70 to 80,
        // and the button covers the whole cell.
        EXPECT_EQ(cell->label()->frame(), (platform::ui::Rect{0, 70, third, 10}));
        EXPECT_EQ(cell->imageView()->frame(), (platform::ui::Rect{0, 10, third, 50}));
        EXPECT_EQ(cell->button()->frame(), (platform::ui::Rect{0, 0, third, 100}));
        cell->button()->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
    }
    // Only the clickable cell calls back, passing its tag.
    EXPECT_EQ(taps, std::vector<long>{7});
}

TEST(HomeBuildersTest, TheUnusedButtonsAndLines) {
    // Both builders use the same red, the head button as its border and the base button as its
    // fill.
    const auto red = CommUtls::colorWithHexString("#ee5f50");
    const auto head = ZPWHomeViewController::createHeadBaceButton("去认证");
    EXPECT_EQ(head->titleForState(platform::ui::ControlStateNormal), std::optional<std::string>("去认证"));
    EXPECT_EQ(head->cornerRadius(), 20);
    EXPECT_EQ(head->borderColor(), red);
    const auto base = ZPWHomeViewController::createBaceButton("提交");
    EXPECT_EQ(base->backgroundColor(), red);
    EXPECT_EQ(base->cornerRadius(), 15);
    auto host = std::make_shared<platform::ui::View>();
    // addLines adds exactly one view with the given frame.
    ZPWHomeViewController::addLines({0, 10, 320, 1}, host);
    ASSERT_EQ(host->subviews().size(), 1u);
    EXPECT_EQ(host->subviews()[0]->frame(), (platform::ui::Rect{0, 10, 320, 1}));
}

}  // namespace
