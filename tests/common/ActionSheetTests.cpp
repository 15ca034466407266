// The action sheet: sheet height, button places and numbers for each combination of parts, where the overlay
// shows, button callbacks, closing by the dimmed area, taps on the sheet itself, and a snapshot.

#include "common/TQActionSheet.h"
#include "tests/support/ControlTestFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace platform::ui;

struct Placed {
    std::string title;
    double y;
    std::int64_t tag;
    bool operator==(const Placed&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Placed& p) {
    return out << "{" << p.title << ", y " << p.y << ", tag " << p.tag << "}";
}

// The sheet's buttons in building order.
std::vector<Placed> buttonsOf(const TQActionSheet& sheet) {
    std::vector<Placed> out;
    for (const auto& v : sheet.backGroundView()->subviews())
        if (auto b = std::dynamic_pointer_cast<Button>(v)) out.push_back({b->currentTitle().value_or(""), b->frame().y(), b->tag()});
    return out;
}

class ActionSheetTest : public testsupport::ControlTestFixture {
protected:
    ActionSheetTest() : ControlTestFixture(Color::fromRGB255(238, 95, 80)) {}

    std::shared_ptr<TQActionSheet> showSheet(const std::optional<std::string>& title,
                                             const std::optional<std::string>& cancel,
                                             const std::optional<std::string>& destructive,
                                             const TQActionSheet::Titles& others) {
        auto sheet = TQActionSheet::initWithTitle(title, cancel, destructive, others);
        sheet->showInView(nullptr, [this](std::int64_t index) { reported.push_back(index); });
        driver.advance(TQActionSheet::kAnimationDuration);
        return sheet;
    }
    bool onScreen(const std::shared_ptr<TQActionSheet>& sheet) const {
        return sheet->superview() == rootView();
    }

    std::vector<std::int64_t> reported;
};

TEST_F(ActionSheetTest, HeightAndButtonPlacesFollowThePartsGiven) {
    using Titles = TQActionSheet::Titles;
    struct Case {
        const char* name;
        std::optional<std::string> title, cancel, destructive;
        Titles others;
        double height;
        std::vector<Placed> buttons;
    };
    const Titles two = std::vector<std::string>{"拍照", "从相册选择"};
    const Titles one = std::vector<std::string>{"拍照"};
    const Case cases[] = {
        {"title, two others, cancel", "选择图片", "取消", std::nullopt, two, 235,
         {{"拍照", 65, 0}, {"从相册选择", 115, 1}, {"取消", 175, 2}}},
        {"two others, cancel", std::nullopt, "取消", std::nullopt, two, 190,
         {{"拍照", 20, 0}, {"从相册选择", 70, 1}, {"取消", 130, 2}}},
        {"destructive, cancel", std::nullopt, "取消", "删除", std::nullopt, 140, {{"删除", 20, 0}, {"取消", 80, 1}}},
        {"title, destructive, one other, cancel", "确认操作", "取消", "删除", one, 235,
         {{"删除", 65, 0}, {"拍照", 115, 1}, {"取消", 175, 2}}},
        {"title, destructive", "确认操作", std::nullopt, "删除", std::nullopt, 125, {{"删除", 65, 0}}},
        {"destructive, one other", std::nullopt, std::nullopt, "删除", one, 130, {{"删除", 20, 0}, {"拍照", 70, 1}}},
        {"one other", std::nullopt, std::nullopt, std::nullopt, one, 80, {{"拍照", 20, 0}}},
        {"cancel alone", std::nullopt, "取消", std::nullopt, std::nullopt, 80, {{"取消", 20, 0}}},
        {"empty others count as none", std::nullopt, "取消", std::nullopt, std::vector<std::string>{}, 80,
         {{"取消", 20, 0}}},
        {"title alone", "只有标题", std::nullopt, std::nullopt, std::nullopt, 65, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto sheet = TQActionSheet::initWithTitle(c.title, c.cancel, c.destructive, c.others);
        EXPECT_EQ(sheet->PZActionSheetHeight(), c.height);
        EXPECT_EQ(sheet->backGroundView()->frame(), Rect(0, 568 - c.height, 320, c.height));
        EXPECT_EQ(buttonsOf(*sheet), c.buttons);
        EXPECT_EQ(sheet->postionIndexNumber(), static_cast<std::int64_t>(c.buttons.size()));
        EXPECT_EQ(sheet->isHadTitle(), c.title.has_value());
        EXPECT_EQ(sheet->isHadDestructionButton(), c.destructive.has_value());
        EXPECT_EQ(sheet->isHadOtherButton(), c.others && !c.others->empty());
        EXPECT_EQ(sheet->isHadCancelButton(), c.cancel.has_value());
        EXPECT_EQ(sheet->frame(), Rect(0, 0, 320, 568));
        EXPECT_EQ(sheet->superview(), nullptr);  // built, not shown
    }
}

TEST_F(ActionSheetTest, ButtonTapReportsItsNumberThenTheSheetCloses) {
    auto sheet = showSheet("选择图片", "取消", std::nullopt, std::vector<std::string>{"拍照", "从相册选择"});
    ASSERT_TRUE(onScreen(sheet));
    EXPECT_FALSE(driver.snapshot("action-sheet").empty());

    ASSERT_NE(driver.tapText("从相册选择"), nullptr);
    EXPECT_EQ(reported, std::vector<std::int64_t>{1});
    EXPECT_TRUE(onScreen(sheet));  // closing
    EXPECT_EQ(sheet->alpha(), 0);
    EXPECT_EQ(sheet->backGroundView()->frame(), Rect(0, 568, 320, 0));
    driver.advance(TQActionSheet::kAnimationDuration);
    EXPECT_FALSE(onScreen(sheet));
    EXPECT_EQ(reported, std::vector<std::int64_t>{1});
}

TEST_F(ActionSheetTest, CancelButtonReportsTheLastNumber) {
    auto sheet = showSheet(std::nullopt, "取消", "删除", std::nullopt);
    driver.tapText("取消");
    driver.advance(TQActionSheet::kAnimationDuration);
    EXPECT_EQ(reported, std::vector<std::int64_t>{1});
    EXPECT_FALSE(onScreen(sheet));
}

TEST_F(ActionSheetTest, DimmedAreaClosesWithoutReportAndTheSheetItselfIgnoresTaps) {
    auto sheet = showSheet("选择图片", "取消", std::nullopt, std::vector<std::string>{"拍照", "从相册选择"});
    // Between the title and the first button, and between two buttons, on the white sheet.
    driver.tap(Point{160, 568 - 235 + 52});
    driver.tap(Point{160, 568 - 235 + 110});
    driver.advance(1);
    EXPECT_TRUE(onScreen(sheet));
    EXPECT_EQ(sheet->alpha(), 1);

    driver.tap(Point{160, 100});
    EXPECT_TRUE(reported.empty());
    driver.advance(TQActionSheet::kAnimationDuration);
    EXPECT_FALSE(onScreen(sheet));
    EXPECT_TRUE(reported.empty());
}

TEST_F(ActionSheetTest, ShowingReplacesTheCallback) {
    std::vector<std::int64_t> old;
    auto sheet = TQActionSheet::initWithTitle(std::nullopt, "取消", std::nullopt, std::nullopt);
    sheet->setBlock([&](std::int64_t i) { old.push_back(i); });
    sheet->showInView(driver.keyWindow(), [this](std::int64_t i) { reported.push_back(i); });
    driver.advance(TQActionSheet::kAnimationDuration);
    driver.tapText("取消");
    EXPECT_TRUE(old.empty());
    EXPECT_EQ(reported, std::vector<std::int64_t>{0});
}

}  // namespace

// A desktop's keys: Escape is the cancel button (or the only one; else the dimmed area), Enter the last button;
// each reports as a tap would, and a closing sheet takes no further key.
TEST_F(ActionSheetTest, EscapeAndEnterAnswerAsTheirButtons) {
    struct Case {
        const char* name;
        std::optional<std::string> cancel;
        std::optional<std::string> destructive;
        TQActionSheet::Titles others;
        KeyboardKey key;
        std::vector<std::int64_t> reported;
    };
    const std::vector<std::string> two{"拍照", "从相册选择"};
    const std::vector<Case> cases{
        {"escape is cancel", "取消", std::nullopt, two, KeyboardKey::Escape, {2}},
        {"enter is the last", "取消", "删除", two, KeyboardKey::Return, {3}},
        {"enter without cancel", std::nullopt, std::nullopt, two, KeyboardKey::Return, {1}},
        {"escape on the only button", std::nullopt, "删除", std::nullopt, KeyboardKey::Escape, {0}},
        {"escape without cancel closes", std::nullopt, std::nullopt, two, KeyboardKey::Escape, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reported.clear();
        auto sheet = showSheet(std::nullopt, c.cancel, c.destructive, c.others);
        EXPECT_TRUE(Keyboard::shared().pressKey(c.key));
        EXPECT_FALSE(Keyboard::shared().pressKey(c.key));  // closing: gone for the keys
        driver.advance(TQActionSheet::kAnimationDuration);
        EXPECT_EQ(reported, c.reported);
        EXPECT_FALSE(onScreen(sheet));
    }
}
