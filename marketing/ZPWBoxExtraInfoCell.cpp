/*
 * A table cell showing one caption and value pair, chosen by row index 0 to 3. The factory
 * registers the class and dequeues a cell. getData sets the texts, the arrow and whether the cell
 * takes touches. layoutSubviews places the views by hand, letting the value wrap to as many lines
 * as it needs.
 */
#include "marketing/ZPWBoxExtraInfoCell.h"

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "marketing/ZPWBoxLink.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/lists/IndexPath.h"
#include "platform/ui/text/Font.h"

#include <limits>

using namespace platform::ui;

std::shared_ptr<ZPWBoxExtraInfoCell> ZPWBoxExtraInfoCell::zpwCommodityDetailCellWithTableView(TableView& tableView) {
    // The class name serves as the reuse identifier, and the class is registered on every call, so
    // a table needs no earlier setup.
    const std::string identifier(staticClassName());
    tableView.registerCellClass<ZPWBoxExtraInfoCell>(identifier);
    return std::dynamic_pointer_cast<ZPWBoxExtraInfoCell>(
        tableView.dequeueReusableCellWithIdentifier(identifier, IndexPath::forRow(0, 0)));
}

// Indexes outside 0 to 3 get an empty caption.
std::string ZPWBoxExtraInfoCell::captionForRow(long index) {
    switch (index) {
        case 0: return "更多详情:";
        case 1: return "联系电话:";
        case 2: return "店铺地址:";
        case 3: return "促销活动:";
        default: return {};
    }
}

ZPWBoxExtraInfoCell::ZPWBoxExtraInfoCell(TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    createUI();
    configData();
}

void ZPWBoxExtraInfoCell::createUI() {
    contentLabel_ = std::make_shared<Label>();
    contentLabel_->setFont(Font::systemFont(14));
    contentLabel_->setTextColor(CommUtls::colorWithHexString("#5e5e5e"));
    contentLabel_->setNumberOfLines(1);
    contentView()->addSubview(contentLabel_);

    titleLabel_ = std::make_shared<Label>();
    titleLabel_->setFont(Font::systemFont(14));
    titleLabel_->setTextColor(CommUtls::colorWithHexString("#9b9b9b"));
    titleLabel_->setNumberOfLines(0);
    contentView()->addSubview(titleLabel_);

    arrowImageView_ = std::make_shared<ImageView>(Image::named("icon_43"));
    contentView()->addSubview(arrowImageView_);

    bottomLine_ = std::make_shared<View>();
    bottomLine_->setBackgroundColor(CommUtls::colorWithHexString("#f0f0f0"));
    contentView()->addSubview(bottomLine_);
}

void ZPWBoxExtraInfoCell::configData() { setSelectionStyle(TableViewCellSelectionStyle::None); }

void ZPWBoxExtraInfoCell::getData(const std::optional<std::string>& text, long index) {
    // The arrow shows from row 3 on; rows 0 to 2 and negative indexes hide it.
    arrowImageView_->setHidden(index < 3);
    titleLabel_->setText(text.value_or(""));
    bool touches = true;
    // Row 0 needs a value that ZPWBoxLink::hasDetails accepts, and row 3 a non-empty value.
    // Otherwise a placeholder replaces the text, the arrow hides and the row takes no touches.
    if (index == 0 && !ZPWBoxLink::hasDetails(text)) {
        titleLabel_->setText("未设置网址");
        arrowImageView_->setHidden(true);
        touches = false;
    } else if (index == 3 && (!text || text->empty())) {
        titleLabel_->setText("未设置促销活动");
        arrowImageView_->setHidden(true);
        touches = false;
    }
    // This is set on every call, so a reused cell that was disabled takes touches again.
    setUserInteractionEnabled(touches);
    contentLabel_->setText(captionForRow(index));
    setNeedsLayout();
}

void ZPWBoxExtraInfoCell::setSelected(bool selected, bool animated) { TableViewCell::setSelected(selected, animated); }

void ZPWBoxExtraInfoCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const Rect bounds = contentView()->bounds();
    const double width = bounds.width();
    // The caption is 80 points wide, one line high and 15 points from the top.
    contentLabel_->setFrame({10, 15, 80, contentLabel_->font().lineHeight()});
    const double valueLeft = contentLabel_->frame().maxX() + 10;
    // Example: in a 375-point content view the value starts at 100 and is 375 - 30 - 100 = 245
    // wide; it is never negative.
    const double valueWidth = std::max(0.0, width - 30 - valueLeft);
    const Size value = titleLabel_->sizeThatFits({valueWidth, std::numeric_limits<double>::max()});
    titleLabel_->setFrame({valueLeft, 15, valueWidth, value.height});
    const Size arrow = arrowImageView_->image() ? arrowImageView_->image()->size() : Size{0, 0};
    // The arrow is centered vertically, 10 points from the right, and is zero-sized when there is
    // no image.
    arrowImageView_->setFrame({width - 10 - arrow.width, (bounds.height() - arrow.height) / 2, arrow.width, arrow.height});
    // The rule sits 15 points below the value's last line; the cell's own height is not set here.
    bottomLine_->setFrame({10, titleLabel_->frame().maxY() + 15, width - 10, 0.5});
}
