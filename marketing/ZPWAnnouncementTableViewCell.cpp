/*
 * Builds the announcement row's views once, in the constructor, with constraints on the content
 * view, and setData fills the three labels from a row model. From top to bottom are an empty
 * spacer beside the time, then the icon with the title and content to its right, then a rule.
 */
#include "marketing/ZPWAnnouncementTableViewCell.h"

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "platform/ui/views/ConstraintMaker.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/text/Font.h"

using namespace platform::ui;

ZPWAnnouncementTableViewCell::ZPWAnnouncementTableViewCell(TableViewCellStyle style,
                                                           std::optional<std::string> reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    // The subviews exist from construction, so setData works on any cell, including a reused one.
    createUI();
}

void ZPWAnnouncementTableViewCell::createUI() {
    auto content = contentView();
    // Title and content share this color; the time label gets no color here.
    const Color textColor = CommUtls::colorWithHexString("#323232");

    // Holds the rows' top space; it never gets a text.
    auto spacer = std::make_shared<Label>();
    spacer->setFont(Font::systemFont(16));
    spacer->setTextAlignment(TextAlignment::Left);
    content->addSubview(spacer);
    spacer->makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(ViewAttribute::left(content)).offset(10);
        make.top().equalTo(ViewAttribute::top(content)).offset(10);
        make.width().equalTo(100);
        make.height().equalTo(16);
    });

    timeLable_ = std::make_shared<Label>();
    timeLable_->setFont(Font::systemFont(14));
    timeLable_->setTextAlignment(TextAlignment::Right);
    content->addSubview(timeLable_);
    // The time sits right-aligned in a 200-point box ending 10 points from the right edge, on the
    // spacer's line: top 10, height 16.
    timeLable_->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::top(content)).offset(10);
        make.right().equalTo(ViewAttribute::right(content)).offset(-10);
        make.width().equalTo(200);
        make.height().equalTo(16);
    });

    auto icon = std::make_shared<ImageView>(Image::named("icon_67"));
    content->addSubview(icon);
    // Worked placement: the spacer ends at 10 + 16 = 26, so the icon's top is 36 and its 29-point
    // square reaches 65.
    icon->makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(ViewAttribute::left(content)).offset(20);
        make.top().equalTo(ViewAttribute::bottom(spacer)).offset(10);
        make.width().equalTo(29);
        make.height().equalTo(29);
    });

    mainTitleLable_ = std::make_shared<Label>();
    mainTitleLable_->setFont(Font::systemFont(14));
    mainTitleLable_->setTextAlignment(TextAlignment::Left);
    mainTitleLable_->setTextColor(textColor);
    content->addSubview(mainTitleLable_);
    // The title starts 10 points right of the icon (20 + 29 + 10 = 59) and ends 10 points short of
    // the right edge, in one 14-point line.
    mainTitleLable_->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::bottom(spacer)).offset(10);
        make.left().equalTo(ViewAttribute::right(icon)).offset(10);
        make.right().equalTo(ViewAttribute::right(content)).offset(-10);
        make.height().equalTo(14);
    });

    secondTitleLabe_ = std::make_shared<Label>();
    secondTitleLabe_->setFont(Font::systemFont(12));
    secondTitleLabe_->setTextAlignment(TextAlignment::Left);
    secondTitleLabe_->setTextColor(textColor);
    content->addSubview(secondTitleLabe_);
    // The content's top is 36 + 14 + 3 = 53, and with height 12 it ends at 65, level with the
    // icon's bottom.
    secondTitleLabe_->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::bottom(mainTitleLable_)).offset(3);
        make.left().equalTo(ViewAttribute::right(icon)).offset(10);
        make.right().equalTo(ViewAttribute::right(content)).offset(-10);
        make.height().equalTo(12);
    });

    auto line = std::make_shared<View>();
    line->setBackgroundColor(CommUtls::colorWithHexString("#eeeeee"));
    content->addSubview(line);
    // The rule sits at 65 + 8 = 73, inside the 75-point row, and runs from 10 points in to the
    // right edge.
    line->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::bottom(secondTitleLabe_)).offset(8);
        make.left().equalTo(ViewAttribute::left(content)).offset(10);
        make.right().equalTo(ViewAttribute::right(content));
        make.height().equalTo(0.5);
    });
}

void ZPWAnnouncementTableViewCell::setData(const ZPWAnnouncementInfotModel& model) {
    // A missing time, title or content shows as empty text, which also clears whatever a reused
    // cell showed before.
    timeLable_->setText(model.add_time.value_or(""));
    mainTitleLable_->setText(model.title.value_or(""));
    secondTitleLabe_->setText(model.content.value_or(""));
}
