/*
 * Builds the account row's views once, at construction, and refills them for each row it shows.
 * createUI lays out the icon, title, detail, arrow and rule against the content view with fixed
 * sizes. setCellData then sets their text and images from a row model, and chooses the arrow's
 * image and size and whether the rule shows. Both labels are 40 points tall from the row's top,
 * matching the table's 40-point rows.
 */
#include "account/ZPWMyAccountCell.h"

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "platform/ui/views/ConstraintMaker.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/text/Font.h"

using namespace platform::ui;

ZPWMyAccountCell::ZPWMyAccountCell(TableViewCellStyle style, std::optional<std::string> reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    setBackgroundColor(Color::white());
    createUI();
}

void ZPWMyAccountCell::createUI() {
    auto c = contentView();
    // One colour serves both the title and the detail label.
    const Color textColor = CommUtls::colorWithHexString("#323232");

    iconView_ = std::make_shared<ImageView>();
    c->addSubview(iconView_);
    // A 20-point square icon, 10 points in from the content's top-left corner.
    iconView_->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::top(c)).offset(10);
        make.left().equalTo(ViewAttribute::left(c)).offset(10);
        make.width().equalTo(20);
        make.height().equalTo(20);
    });

    cTitleLabel_ = std::make_shared<Label>();
    cTitleLabel_->setTextAlignment(TextAlignment::Left);
    cTitleLabel_->setFont(Font::systemFont(16));
    cTitleLabel_->setTextColor(textColor);
    c->addSubview(cTitleLabel_);
    // The title runs from 10 points after the icon to 50 points short of the right edge, which
    // leaves the right end for the detail and the arrow.
    cTitleLabel_->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::top(c));
        make.left().equalTo(ViewAttribute::right(iconView_)).offset(10);
        make.right().equalTo(ViewAttribute::right(c)).offset(-50);
        make.height().equalTo(40);
    });

    markImageVew_ = std::make_shared<ImageView>();
    c->addSubview(markImageVew_);
    markImageVew_->makeConstraints([&](ConstraintMaker& make) {
        // Small arrow: 4.5 by 9 and 15.5 from the top, so its middle is at 15.5 + 4.5 = 20, the
        // middle of a 40-point row.
        make.top().equalTo(ViewAttribute::top(c)).offset(15.5);
        make.right().equalTo(ViewAttribute::right(c)).offset(-10);
        make.width().equalTo(4.5);
        make.height().equalTo(9);
    });

    detalLabel_ = std::make_shared<Label>();
    detalLabel_->setTextAlignment(TextAlignment::Left);
    detalLabel_->setFont(Font::systemFont(16));
    detalLabel_->setTextColor(textColor);
    c->addSubview(detalLabel_);
    // The detail is fixed at 50 points wide and placed by its right edge, which sits 5 points left
    // of the arrow's right edge.
    detalLabel_->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::top(c));
        make.right().equalTo(ViewAttribute::right(markImageVew_)).offset(-5);
        make.width().equalTo(50);
        make.height().equalTo(40);
    });

    lineView_ = std::make_shared<View>();
    lineView_->setBackgroundColor(CommUtls::colorWithHexString("#cecece"));
    c->addSubview(lineView_);
    lineView_->makeConstraints([&](ConstraintMaker& make) {
        // The rule's top is half a point above the content's bottom, so the half-point rule lies
        // along the bottom edge, starting 10 points in.
        make.top().equalTo(ViewAttribute::bottom(c)).offset(-0.5);
        make.left().equalTo(ViewAttribute::left(c)).offset(10);
        make.right().equalTo(ViewAttribute::right(c));
        make.height().equalTo(0.5);
    });
}

void ZPWMyAccountCell::setCellData(const ZPWMyAccountUIModel& model, bool isShowLine) {
    iconView_->setImage(Image::named(model.iconName()));
    cTitleLabel_->setText(model.cellTitle());
    detalLabel_->setText(model.detalTitle());
    if (model.isShowArrow()) {
        // Big arrow: 15 by 16 and 12 from the top, which keeps its middle at 12 + 8 = 20, like the
        // small one.
        if (model.isArrowBigImage()) {
            auto c = contentView();
            markImageVew_->updateConstraints([&](ConstraintMaker& make) {
                make.top().equalTo(ViewAttribute::top(c)).offset(12);
                make.width().equalTo(15);
                make.height().equalTo(16);
            });
        }
        markImageVew_->setImage(Image::named(model.arrowImageName()));
    } else {
        // Without an arrow the image is cleared rather than the view hidden, so the arrow's place
        // stays laid out.
        markImageVew_->setImage(nullptr);
    }
    lineView_->setHidden(!isShowLine);
}
