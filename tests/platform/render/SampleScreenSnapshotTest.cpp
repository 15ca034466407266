// Builds a typical screen (a red bar with a Chinese title, wrapped Chinese text, a picture, a rounded bordered
// button and a short list), writes its PNG for people to look at, and checks the tree and a few pixels.

#include "platform/foundation/Environment.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/testing/Driver.h"
#include "platform/testing/ViewQuery.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/controllers/Window.h"

#include <gtest/gtest.h>

#include <optional>
#include <cmath>
#include <filesystem>

namespace {

using namespace platform::ui;
using platform::render::Pixel;
using platform::render::Renderer;
using platform::render::RenderSurface;
using platform::testing::ViewQuery;

// One colour for the bar, the button's title and its border, so the pixel checks compare against
// the same value.
constexpr Color kBarRed = Color::fromHex(0xee5f50);

// Red rises with x and green with y, from 0 to 255, over a fixed blue. With w = 120, x = 60 gives
// 255 * 60 / 119 = 128 and x = 119 gives 255; w and h must be at least 2, since w - 1 and h - 1
// are divisors.
std::shared_ptr<Image> makeGradient(int w, int h) {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            rgba.push_back(static_cast<std::uint8_t>(255 * x / (w - 1)));
            rgba.push_back(static_cast<std::uint8_t>(255 * y / (h - 1)));
            rgba.push_back(160);
            rgba.push_back(255);
        }
    }
    return Image::fromPixels(w, h, std::move(rgba), 2);
}

// Serves five rows to a list only four rows tall, so the fifth lies below the list's bounds; row %
// 5 keeps the text index inside the array for any row.
class Rows : public TableViewDataSource {
public:
    long numberOfRowsInSection(TableView&, long) override { return 5; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& path) override {
        static const char* const texts[] = {"今日报名 12 人", "传播统计", "我的广告", "联系客服 400-800-1234",
                                            "不可见的一行"};
        // A reused cell is tried first, and new cells get the same identifier so later dequeues
        // can find them; row 1 alone shows a disclosure indicator.
        auto cell = table.dequeueReusableCellWithIdentifier("row");
        if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "row");
        cell->textLabel()->setText(texts[path.row % 5]);
        cell->textLabel()->setFont(Font::systemFont(15));
        cell->setAccessoryType(path.row == 1 ? TableViewCellAccessoryType::DisclosureIndicator
                                             : TableViewCellAccessoryType::None);
        return cell;
    }
};

// The constructor builds the whole tree on the window, and the members keep each view so tests can
// query and probe them; rows is held here so the list's data source lives as long as the screen.
struct SampleScreen {
    std::shared_ptr<Window> window = std::make_shared<Window>();
    std::shared_ptr<View> bar;
    std::shared_ptr<Label> title;
    std::shared_ptr<Label> body;
    std::shared_ptr<ImageView> picture;
    std::shared_ptr<Button> button;
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
    std::shared_ptr<TableView> list;

    SampleScreen() {
        window->setBackgroundColor(Color::white());

        bar = std::make_shared<View>(Rect{0, 0, 320, 65});
        bar->setBackgroundColor(kBarRed);
        bar->setAccessibilityIdentifier("bar");
        window->addSubview(bar);
        title = std::make_shared<Label>(Rect{60, 20, 200, 45});
        title->setText("登录");
        title->setFont(Font::boldSystemFont(18));
        title->setTextColor(Color::white());
        title->setTextAlignment(TextAlignment::Center);
        bar->addSubview(title);

        body = std::make_shared<Label>(Rect{15, 75, 290, 80});
        // Zero lines lets the text wrap over as many lines as it needs, which the tree test checks
        // with displayedLineCount.
        body->setNumberOfLines(0);
        body->setFont(Font::systemFont(14));
        body->setTextColor(Color::fromHex(0x333333));
        body->setText("欢迎使用商户助手。登录后可以查看正在发布的内容、传播统计和报名名单，"
                      "并随时处理顾客的报名。Mixed text 123 也能正常换行显示。");
        body->setAccessibilityIdentifier("body");
        window->addSubview(body);

        picture = std::make_shared<ImageView>(Rect{15, 165, 120, 80});
        picture->setImage(makeGradient(120, 60));
        // The 120 by 60 image fills the 120 by 80 view at its aspect, so it overflows sideways.
        // Clipping cuts off that overflow and also applies the corner radius, which the white
        // pixel at the picture's corner checks.
        picture->setContentMode(ContentMode::ScaleAspectFill);
        picture->setClipsToBounds(true);
        picture->setCornerRadius(8);
        picture->setAccessibilityIdentifier("picture");
        window->addSubview(picture);

        button = std::make_shared<Button>(Rect{150, 185, 150, 40});
        button->setTitle("确定");
        button->setTitleColor(kBarRed);
        button->setBackgroundColor(Color::white());
        button->setCornerRadius(10);
        button->setBorderWidth(2);
        button->setBorderColor(kBarRed);
        button->setClipsToBounds(true);
        button->setAccessibilityIdentifier("button");
        window->addSubview(button);

        // Four rows of 44 points: the list spans 260 to 436.
        list = std::make_shared<TableView>(Rect{0, 260, 320, 4 * 44});
        list->setRowHeight(44);
        list->setDataSource(rows);
        list->setAccessibilityIdentifier("list");
        window->addSubview(list);
    }
};

// Converts points to pixels at scale 2, truncating: 150.3 becomes pixel 300.
Pixel at(const RenderSurface& s, double xPt, double yPt) {
    return s.pixel(static_cast<int>(xPt * 2), static_cast<int>(yPt * 2));
}

// Only red, green and blue are compared, after the colour's 0 to 1 parts are rounded to 0 to 255;
// alpha is ignored.
bool near(const Pixel& p, const Color& c, int tolerance = 3) {
    return std::abs(p.r - int(std::lround(c.r * 255))) <= tolerance &&
           std::abs(p.g - int(std::lround(c.g * 255))) <= tolerance &&
           std::abs(p.b - int(std::lround(c.b * 255))) <= tolerance;
}

class SampleScreenTest : public ::testing::Test {
protected:
    // The virtual clock: the status strip shows the same time on every run.
    void SetUp() override { environment_.emplace(); }
    void TearDown() override { environment_.reset(); }

private:
    std::optional<platform::EnvironmentScope> environment_;
};

TEST_F(SampleScreenTest, WritesThePngOfTheScreenAtScaleTwo) {
    SampleScreen screen;
    const auto path = std::filesystem::path(platform::testing::Driver::snapshotDirectory()) / "sample-screen.png";
    // The old file is removed first, so writePNG and the read-back cannot pass on an earlier run's
    // output.
    std::filesystem::remove(path);
    ASSERT_TRUE(Renderer::writePNG(*screen.window, path.string()));
    auto reread = Image::fromFile(path.string());
    ASSERT_NE(reread, nullptr);
    // 640 by 1136 pixels is 320 by 568 points at scale 2.
    EXPECT_EQ(reread->pixelWidth(), 640);
    EXPECT_EQ(reread->pixelHeight(), 1136);
}

TEST_F(SampleScreenTest, TreeShowsTheTextsAndHidesWhatTheListClips) {
    SampleScreen screen;
    // Layout runs first so the list has made its cells before the visible texts are collected.
    screen.window->layoutIfNeeded();
    const auto texts = ViewQuery::visibleTexts(*screen.window);
    for (const char* expected : {"登录", "确定", "今日报名 12 人", "联系客服 400-800-1234"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
    // The fifth row lies below the list's clipped bounds.
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "不可见的一行"), texts.end());
    EXPECT_GT(screen.body->displayedLineCount(), 1);
    // The text laid out for the label's bounds must fit within its 80-point height.
    EXPECT_LE(screen.body->layoutForBounds(screen.body->bounds()).size().height, screen.body->bounds().height());
}

TEST_F(SampleScreenTest, PixelsShowBackgroundsBordersCornersAndText) {
    SampleScreen screen;
    Renderer renderer;
    const RenderSurface s = renderer.render(*screen.window);
    ASSERT_EQ(s.width(), 640);
    EXPECT_TRUE(near(at(s, 300, 50), kBarRed));                          // bar background
    // Border samples get tolerance 20 because edges are smoothed; x = 151 sits in the middle of
    // the 2-point border that starts at 150.
    EXPECT_TRUE(near(at(s, 151, 205), kBarRed, 20));                     // button's left border
    EXPECT_TRUE(near(at(s, 200, 186), kBarRed, 20));                   // button's top border
    // Just inside the frame's corner but outside the 10-point radius, so only the window's white
    // shows.
    EXPECT_TRUE(near(at(s, 150.3, 185.3), Color::white()));              // outside the rounded corner
    EXPECT_TRUE(near(at(s, 15.3, 165.3), Color::white()));               // picture's clipped corner
    EXPECT_FALSE(near(at(s, 75, 205), Color::white(), 30));              // picture drawn
    // 260 + 176 + 10 = 446 points, below the list's bottom edge at 436.
    EXPECT_TRUE(near(at(s, 100, 260 + 4 * 44 + 10), Color::white()));    // clipped fifth row: nothing drawn
    // Text drew dark pixels inside the wrapped label.
    int dark = 0;
    // Counts pixels with red below 128 inside the label's frame, 15 to 305 by 75 to 155 points,
    // doubled to pixels.
    for (int y = 75 * 2; y < 155 * 2; ++y)
        for (int x = 15 * 2; x < 305 * 2; ++x)
            if (s.pixel(x, y).r < 128) ++dark;
    EXPECT_GT(dark, 500);
}

}  // namespace
