/*
 * Builds an ad-list row in two steps: initWithStyle constructs the cell under a shared owner, then
 * picks the release or history layout from the reuse identifier. Both layouts run createUI for the
 * picture, title label and hairline, then add two half-width buttons through createButtons.
 * loadData stores the model and fills the picture and labels. Each button's touch goes through
 * call, which hands that stored model to the callback saved by a click...Block setter, or does
 * nothing when none is saved.
 */
#include "marketing/ZPWADManageTableViewCell.h"

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "common/AppConfig.h"
#include "common/WeakCall.h"
#include "platform/media/ImageLoader.h"
#include "platform/ui/views/ConstraintMaker.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/text/Font.h"

using namespace platform::ui;

namespace {

const char* const kTextColor = "#323232";
const char* const kLineColor = "#eeeeee";

}  // namespace

ZPWADManageTableViewCell::ZPWADManageTableViewCell(TableViewCellStyle style,
                                                   std::optional<std::string> reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {}

std::shared_ptr<ZPWADManageTableViewCell> ZPWADManageTableViewCell::initWithStyle(
    TableViewCellStyle style, std::optional<std::string> reuseIdentifier) {
    // The identifier is read before it is moved into the constructor. Only an exact "release"
    // chooses the release layout; a missing or different identifier gives the history layout.
    const bool release = reuseIdentifier && *reuseIdentifier == kReleaseIdentifier;
    auto cell = std::make_shared<ZPWADManageTableViewCell>(style, std::move(reuseIdentifier));
    // The layouts wire buttons to the cell, which needs its shared owner first.
    if (release)
        cell->createReleaseUI();
    else
        cell->createHistoryUI();
    return cell;
}

// Lays out the parts both layouts share, and must run before createButtons, whose constraints hang
// from line_. The picture is 60x60 at (10,10) and the title sits right of it with the same 60
// height, so the hairline starts 10+60+10 = 80 below the cell's top.
void ZPWADManageTableViewCell::createUI() {
    setBackgroundColor(Color::white());
    auto content = contentView();
    content->setBackgroundColor(Color::white());

    picImageView_ = std::make_shared<ImageView>();
    // This placeholder stays until loadData supplies a picture.
    picImageView_->setImage(Image::named("img_03"));
    content->addSubview(picImageView_);
    picImageView_->makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(ViewAttribute::left(content)).offset(10);
        make.top().equalTo(ViewAttribute::top(content)).offset(10);
        make.width().equalTo(60);
        make.height().equalTo(60);
    });

    adTitleLabel_ = std::make_shared<Label>();
    adTitleLabel_->setFont(Font::systemFont(14));
    adTitleLabel_->setTextColor(CommUtls::colorWithHexString(kTextColor));
    adTitleLabel_->setTextAlignment(TextAlignment::Left);
    adTitleLabel_->setNumberOfLines(1);
    // A long store name stays on one line and shrinks to fit the width instead of wrapping.
    adTitleLabel_->setAdjustsFontSizeToFitWidth(true);
    content->addSubview(adTitleLabel_);
    adTitleLabel_->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::top(content)).offset(10);
        make.left().equalTo(ViewAttribute::right(picImageView_)).offset(10);
        make.right().equalTo(ViewAttribute::right(content)).offset(-10);
        make.height().equalTo(60);
    });

    // createLine has already added the view to the content view, so only its constraints are set
    // here.
    line_ = createLine();
    line_->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::bottom(picImageView_)).offset(10);
        make.left().equalTo(ViewAttribute::left(content)).offset(10);
        make.right().equalTo(ViewAttribute::right(content)).offset(-10);
        // The line ends at 80.5. The buttons start 7 below it at 87.5 and are 21 high, so they end
        // at 108.5, which is kLayoutHeight.
        make.height().equalTo(0.5);
    });
}

void ZPWADManageTableViewCell::createReleaseUI() {
    createUI();
    createButtons(changeContentButton_, "内容修改", "ad_change", &ZPWADManageTableViewCell::clickChangeButton,
                  applyMoneyButton_, "申请退订", "ad_stop", &ZPWADManageTableViewCell::clickApplyButton);
}

void ZPWADManageTableViewCell::createHistoryUI() {
    createUI();
    createButtons(cancelButton_, "删除", "icon_48", &ZPWADManageTableViewCell::clickCancelButton, editingButton_,
                  "再次发布", "icon_46", &ZPWADManageTableViewCell::clickReSubButton);
}

void ZPWADManageTableViewCell::createButtons(std::shared_ptr<Button>& left, const char* leftTitle,
                                             const char* leftImage,
                                             void (ZPWADManageTableViewCell::*leftAction)(Control&),
                                             std::shared_ptr<Button>& right, const char* rightTitle,
                                             const char* rightImage,
                                             void (ZPWADManageTableViewCell::*rightAction)(Control&)) {
    auto content = contentView();
    // Each button takes half the screen width less 0.5. On a 375-wide screen that is 187, so the
    // separator and the right button both start at x = 187.
    const double half = Screen::main().bounds().width() * 0.5 - 0.5;
    // shared_from_this needs the shared owner that initWithStyle created, which is why layout
    // can't run in the constructor. The cell reaches weakCall only as a weak_ptr.
    std::weak_ptr<ZPWADManageTableViewCell> weak =
        std::static_pointer_cast<ZPWADManageTableViewCell>(shared_from_this());
    // The lambda captures content, weak and this by reference. It is called only inside this
    // function, so those references stay valid.
    auto makeButton = [&](const char* title, const char* image, void (ZPWADManageTableViewCell::*action)(Control&)) {
        auto button = Button::buttonWithType(ButtonType::Custom);
        button->setTitle(std::string(title), ControlStateNormal);
        button->setImage(Image::named(image), ControlStateNormal);
        button->setTitleColor(CommUtls::colorWithHexString(kTextColor), ControlStateNormal);
        button->titleLabel()->setFont(Font::systemFont(12));
        // The image moves 5 left and the title 5 right, leaving 10 between them.
        button->setImageEdgeInsets(EdgeInsets{0, -5, 0, 0});
        button->setTitleEdgeInsets(EdgeInsets{0, 5, 0, 0});
        button->addTarget(
            shared_from_this(),
            weakCall(weak, action),
            ControlEventTouchUpInside);
        content->addSubview(button);
        return button;
    };
    // Assigning through the reference stores the button in the member passed in, e.g.
    // changeContentButton_ or cancelButton_.
    left = makeButton(leftTitle, leftImage, leftAction);
    left->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::bottom(line_)).offset(7);
        make.left().equalTo(ViewAttribute::left(content));
        make.width().equalTo(half);
        make.height().equalTo(21);
    });
    // The separator is not kept in a member; only its left edge matters later, as the right
    // button's anchor.
    auto separator = createLine();
    separator->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::bottom(line_)).offset(7);
        make.left().equalTo(ViewAttribute::left(content)).offset(half);
        make.width().equalTo(0.5);
        make.height().equalTo(21);
    });
    right = makeButton(rightTitle, rightImage, rightAction);
    right->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::bottom(line_)).offset(7);
        make.left().equalTo(ViewAttribute::left(separator));
        make.width().equalTo(half);
        make.height().equalTo(21);
    });
}

std::shared_ptr<View> ZPWADManageTableViewCell::createLine() {
    auto line = std::make_shared<View>();
    line->setBackgroundColor(CommUtls::colorWithHexString(kLineColor));
    contentView()->addSubview(line);
    return line;
}

// Only the text before the first comma of pics is used: "a/1.jpg,a/2.jpg" gives "a/1.jpg". A pics
// with no comma is used whole, because find returns npos and substr then takes the rest. A null
// model or missing pics gives an empty path.
void ZPWADManageTableViewCell::loadData(const std::shared_ptr<ZPWADManageModel>& model) {
    model_ = model;
    const std::string pics = model ? model->pics.value_or("") : std::string();
    const std::string first = pics.substr(0, pics.find(','));
    if (picImageView_) {
        auto placeholder = Image::named("img_03");
        // An empty path goes to the loader as an empty URL instead of being joined to
        // imageBaseUrl, so only a real path gets the host prefix.
        if (first.empty())
            platform::media::ImageLoader::shared().setImage(picImageView_, "", placeholder);
        else
            platform::media::ImageLoader::shared().setImage(picImageView_, AppConfig::imageBaseUrl() + first,
                                                            placeholder);
    }
    // The title label shows storeName, not the model's title.
    if (adTitleLabel_) adTitleLabel_->setText(model ? model->storeName.value_or("") : std::string());
    // These two labels are not null-checked, because both are created when the cell is
    // constructed.
    adAreaLabel_->setText("投放区域：" + (model ? model->region.value_or("") : std::string()));
    adtimeLabel_->setText("投放时间：" + (model ? model->pubtime.value_or("") : std::string()));
}

// The stored model_ is passed even when it is null. An unset callback makes the touch do nothing.
void ZPWADManageTableViewCell::call(const ModelBlock& block) const {
    if (block) block(model_);
}

// Calling a setter again replaces the earlier callback, and the latest one is what a later touch
// runs.
void ZPWADManageTableViewCell::clickChangeBlock(ModelBlock block) { changeBlock_ = std::move(block); }
void ZPWADManageTableViewCell::clickApplyBlock(ModelBlock block) { applyBlock_ = std::move(block); }
void ZPWADManageTableViewCell::clickCancleBlock(ModelBlock block) { cancleButtonBlock_ = std::move(block); }
void ZPWADManageTableViewCell::clickResubBlock(ModelBlock block) { resubButtonBlock_ = std::move(block); }
void ZPWADManageTableViewCell::clickEditingBlock(ModelBlock block) { editingButtonBlock_ = std::move(block); }

// The release layout wires change and apply. The history layout wires cancel and resubmit; its
// right button, held in editingButton_, calls clickReSubButton.
void ZPWADManageTableViewCell::clickChangeButton(Control&) { call(changeBlock_); }
void ZPWADManageTableViewCell::clickApplyButton(Control&) { call(applyBlock_); }
void ZPWADManageTableViewCell::clickCancelButton(Control&) { call(cancleButtonBlock_); }
void ZPWADManageTableViewCell::clickReSubButton(Control&) { call(resubButtonBlock_); }
void ZPWADManageTableViewCell::clickditingButton(Control&) { call(editingButtonBlock_); }
