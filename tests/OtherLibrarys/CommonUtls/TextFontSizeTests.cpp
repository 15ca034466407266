// Text measures grow with the text and the font, wrap at the maximum width and respect the maximum height.

#include <gtest/gtest.h>

#include <string>

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "OtherLibrarys/CommonUtls/Validation.h"
#include "platform/ui/text/TextMeasure.h"

using platform::ui::Font;
using platform::ui::Size;

namespace {

// The short text fits on one line. The long one needs several lines at a width of 100.
const std::string kShort = "商户";
const std::string kLong = "商户广告盒子正在发布的内容与统计数据每天更新一次";

TEST(TextFontSizeTest, SizeGrowsWithTextAndFont) {
    const Font font = Font::systemFont(14);
    const Size one = CommUtls::sizeWithFont(font, kShort);
    const Size more = CommUtls::sizeWithFont(font, kLong);
    EXPECT_GT(one.width, 0);
    EXPECT_GT(more.width, one.width);
    // With no width bound the long text stays on one line, so both heights are one line high.
    EXPECT_DOUBLE_EQ(more.height, one.height);  // unbounded width: still one line
    EXPECT_GT(CommUtls::sizeWithFont(Font::systemFont(20), kShort).width, one.width);
    // The width limit of 100 does not reduce the result here: the width equals that of the
    // unbounded one-line measure.
    EXPECT_DOUBLE_EQ(CommUtls::widthWithFont(font, 100, kLong), more.width);
}

TEST(TextFontSizeTest, WrapsAtTheMaximumWidthAndStopsAtTheMaximumHeight) {
    const Font font = Font::systemFont(14);
    // A width of 1000 is wide enough for the short text, so this is the height of a single line.
    const double oneLine = CommUtls::heightWithFont(font, 1000, kShort);
    const Size wrapped = CommUtls::sizeWithFont(font, 100, kLong);
    EXPECT_LE(wrapped.width, 100);
    EXPECT_GT(wrapped.height, 2 * oneLine);
    EXPECT_DOUBLE_EQ(CommUtls::heightWithFont(font, 100, kLong), wrapped.height);

    // A maximum height of 1.5 lines holds only one whole line. For a line height h, the result is
    // h, not 1.5h.
    const Size capped = CommUtls::sizeWithFont(font, 100, oneLine * 1.5, kLong);
    EXPECT_DOUBLE_EQ(capped.height, oneLine);  // only the lines that fit
}

TEST(TextFontSizeTest, ContentSizesWithLeadingGrowWithText) {
    const Font font = Font::systemFont(15);
    // 200 wide with no height limit, so the height follows the text alone.
    const Size box{200, platform::ui::TextMeasure::unbounded};
    const Size shortSize = Validation::contentSizeWithText(kShort, font, box);
    const Size longSize = Validation::contentSizeWithText(kLong + kLong, font, box);
    EXPECT_GT(longSize.height, shortSize.height);
    // The content size is at least as tall as the plain wrapped height at the same width of 200.
    EXPECT_GE(shortSize.height, CommUtls::sizeWithFont(font, 200, kShort).height);
    // getContentSize gives the same result as Validation::contentSizeWithText for the same text,
    // font and box.
    EXPECT_EQ(CommUtls::getContentSize(kLong, font, box), Validation::contentSizeWithText(kLong, font, box));
}

}  // namespace
