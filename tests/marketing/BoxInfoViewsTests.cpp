// The published box's header, footer and cells, which no screen shows yet: folding, the details link rules,
// heights and the row rules of the caption-value cell.

#include <gtest/gtest.h>

#include "common/AppConfig.h"
#include "marketing/ZPWBoxExtraInfoCell.h"
#include "marketing/ZPWBoxInfoCell.h"
#include "marketing/ZPWBoxInfoFooterView.h"
#include "marketing/ZPWBoxInfoHeaderView.h"
#include "marketing/ZPWBoxLink.h"
#include "platform/media/ImageLoader.h"
#include "platform/ui/lists/TableView.h"
#include "tests/support/AppTestFixture.h"

using platform::ui::Rect;
using server::Failure;

namespace {

std::shared_ptr<ZPWBoxInfoModel> boxWith(std::optional<std::string> link, std::string content = "短文") {
    auto model = std::make_shared<ZPWBoxInfoModel>();
    model->storePic = "store.png";
    model->title = "老街味道小馆";
    model->content = std::move(content);
    model->link = std::move(link);
    model->tel = "028-85551234";
    model->address = "成都市锦江区春熙路88号";
    return model;
}

TEST(BoxLink, OpensTheLinkAsGivenAndAddsASchemeOnlyWhenThereIsNone) {
    const struct {
        std::optional<std::string> link;
        std::string opened;  // "" : no details
    } cases[] = {
        {std::nullopt, ""},
        {"", ""},
        {"   ", ""},
        {"http://", ""},
        {"HTTP://", ""},
        {"https://", ""},
        {"http://shop.example/a", "http://shop.example/a"},
        {"HTTP://EXAMPLE/Path?q=A", "HTTP://EXAMPLE/Path?q=A"},
        {"https://Shop.example/x?u=http://y", "https://Shop.example/x?u=http://y"},
        {"shop.example/Page", "http://shop.example/Page"},
        {" shop.example ", "http://shop.example"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZPWBoxLink::hasDetails(c.link), !c.opened.empty()) << c.link.value_or("(none)");
        EXPECT_EQ(ZPWBoxLink::detailsUrl(c.link), c.opened) << c.link.value_or("(none)");
    }
}

TEST(BoxInfoHeaderView, FoldsALongNoteBehindItsButtonAndEndsUnderWhatShows) {
    auto header = std::make_shared<ZPWBoxInfoHeaderView>(Rect{0, 0, 320, 500});
    EXPECT_EQ(ZPWBoxInfoHeaderView::shareInstance(), ZPWBoxInfoHeaderView::shareInstance());
    EXPECT_EQ(ZPWBoxInfoHeaderView::shareInstance()->frame(), Rect(0, 0, 320, 500));

    header->setModel(boxWith(std::nullopt, "一行字"));
    EXPECT_TRUE(header->noteButton()->isHidden());
    EXPECT_EQ(header->companyLabel()->text(), "老街味道小馆");
    EXPECT_EQ(header->logoImgView()->frame(), Rect(10, 10, 40, 40));
    EXPECT_DOUBLE_EQ(header->frame().height(), header->contentLabel()->frame().maxY() + 10);

    header->setModel(boxWith(std::nullopt, std::string(400, 'a') + " 很长很长的一段广告文字" + std::string(200, 'b')));
    ASSERT_FALSE(header->noteButton()->isHidden());
    EXPECT_EQ(header->contentLabel()->numberOfLines(), 3);
    EXPECT_EQ(header->noteButton()->currentTitle(), "全文");
    const double folded = header->frame().height();
    EXPECT_DOUBLE_EQ(folded, header->noteButton()->frame().maxY() + 10);
    header->noteBtn(*header->noteButton());
    EXPECT_EQ(header->contentLabel()->numberOfLines(), 0);
    EXPECT_EQ(header->noteButton()->currentTitle(), "收起");
    EXPECT_GT(header->frame().height(), folded);
    header->noteBtn(*header->noteButton());
    EXPECT_DOUBLE_EQ(header->frame().height(), folded);
}

TEST(BoxInfoFooterView, ShowsTheDetailsButtonOnlyForALinkAndEndsUnderTheAddress) {
    EXPECT_EQ(ZPWBoxInfoFooterView::shareInstance(), ZPWBoxInfoFooterView::shareInstance());
    for (const std::optional<std::string>& link : {std::optional<std::string>(), std::optional<std::string>(""),
                                                  std::optional<std::string>("http://"),
                                                  std::optional<std::string>("HTTP://"),
                                                  std::optional<std::string>("shop.example")}) {
        SCOPED_TRACE(link.value_or("(none)"));
        auto footer = std::make_shared<ZPWBoxInfoFooterView>(Rect{0, 0, 320, 0});
        int calls = 0;
        footer->setBlock([&] { ++calls; });
        footer->setModel(boxWith(link));
        const bool details = ZPWBoxLink::hasDetails(link);
        EXPECT_EQ(footer->detailBtn()->isHidden(), !details);
        EXPECT_EQ(footer->line_top()->isHidden(), !details);
        if (details) {
            EXPECT_DOUBLE_EQ(footer->detailBtn()->frame().y(), 10.5);
            EXPECT_DOUBLE_EQ(footer->line_middle()->frame().y(), footer->detailBtn()->frame().maxY() + 10);
            footer->more(*footer->detailBtn());
            EXPECT_EQ(calls, 1);
        } else {
            EXPECT_EQ(footer->line_middle()->frame(), Rect(0, 0, 320, 0.5));
        }
        EXPECT_EQ(footer->telBtn()->currentTitle(), "  028-85551234");
        EXPECT_EQ(footer->addressBtn()->currentTitle(), "  成都市锦江区春熙路88号");
        EXPECT_DOUBLE_EQ(footer->bounds().height(), footer->addressBtn()->frame().maxY() + 10);
    }
}

TEST(BoxExtraInfoCell, RowRulesForTheDetailsAddressAndThePromotion) {
    platform::ui::TableView table;
    auto cell = ZPWBoxExtraInfoCell::zpwCommodityDetailCellWithTableView(table);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), "ZPWBoxExtraInfoCell");
    EXPECT_EQ(cell->selectionStyle(), platform::ui::TableViewCellSelectionStyle::None);
    EXPECT_EQ(ZPWBoxExtraInfoCell::cellForCellHeight(platform::Value()), 0);
    const struct {
        std::optional<std::string> text;
        long row;
        std::string value;
        bool arrow, touches;
    } cases[] = {
        {"http://", 0, "未设置网址", false, false},
        {std::nullopt, 0, "未设置网址", false, false},
        {"shop.example", 0, "shop.example", false, true},
        {"028-85551234", 1, "028-85551234", false, true},
        {"", 3, "未设置促销活动", false, false},
        {"满100送甜品", 3, "满100送甜品", true, true},
        {"其他", 4, "其他", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " " + c.text.value_or("(none)"));
        cell->getData(c.text, c.row);
        EXPECT_EQ(cell->titleLabel()->text(), c.value);
        EXPECT_EQ(!cell->arrowImageView()->isHidden(), c.arrow);
        EXPECT_EQ(cell->isUserInteractionEnabled(), c.touches);
        EXPECT_EQ(cell->contentLabel()->text(), ZPWBoxExtraInfoCell::captionForRow(c.row));
    }
    EXPECT_EQ(ZPWBoxExtraInfoCell::captionForRow(0), "更多详情:");
}

class BoxInfoCellTest : public testsupport::AppTestFixture {};

TEST_F(BoxInfoCellTest, ShowsItsPictureAndCaptionAndKeepsThePlaceholderWhenThePictureFails) {
    AppConfig::setImageBaseUrl(server.imageBaseUrl());
    platform::ui::TableView table;
    auto cell = ZPWBoxInfoCell::zpwCommodityDetailCellWithTableView(table);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), "ZPWBoxInfoCell");
    cell->configData();
    EXPECT_EQ(cell->contentLabel()->text(), ZPWBoxInfoCell::kSampleText);
    const auto placeholder = platform::ui::Image::named("orderCenter_placeHolder");
    EXPECT_EQ(cell->profileUrlImageView()->image(), placeholder);

    auto element = std::make_shared<AdvertisingPics>();
    element->pic = "ad/wide.jpg";
    element->content = "店内大堂";
    cell->setModel(element);
    EXPECT_EQ(cell->contentLabel()->text(), "店内大堂");
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return cell->profileUrlImageView()->image() != placeholder; }, 60));
    EXPECT_EQ(cell->profileUrlImageView()->image()->pixelWidth(), 640);

    server.setFailure("images/ad/tall.png", Failure::serverError());
    element = std::make_shared<AdvertisingPics>();
    element->pic = "ad/tall.png";
    cell->setModel(element);
    bool ended = false;  // a second load of the same address ends with the cell's
    platform::media::ImageLoader::shared().load(server.imageBaseUrl() + "ad/tall.png",
                                                [&](const std::shared_ptr<platform::ui::Image>&) { ended = true; });
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return ended; }, 60));
    EXPECT_EQ(cell->profileUrlImageView()->image(), placeholder);

    cell->setFrame({0, 0, 320, 400});
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->profileUrlImageView()->frame(), Rect(10, 0, 300, 320 * 0.765625));
    EXPECT_DOUBLE_EQ(cell->contentLabel()->frame().y(), 320 * 0.765625 + 15);
    platform::media::ImageLoader::shared().reset();
    AppConfig::setImageBaseUrl("");
}

}  // namespace
