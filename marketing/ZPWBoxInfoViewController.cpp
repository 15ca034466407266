/*
 * Shows a published box as a scrolling page: the company strip, the ad note with a fold button,
 * each ad picture with its caption, an optional details row, and a preview of the sign-up form,
 * with looping background music and a mute button. viewDidLoad sends the request through
 * viewModel_ and observes its answer. boxInfoArrived builds the page once, guarded by pageBuilt_.
 * Each create step hangs its views below preView_, the view left by the step before, so their
 * order is fixed. viewDidLayoutSubviews sizes the scroll content from the phone field. The player
 * loops through an end-of-item notification and is dropped once the screen has left its navigation
 * controller.
 */
#include "marketing/ZPWBoxInfoViewController.h"

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "OtherLibrarys/CommonUtls/Validation.h"
#include "common/AppConfig.h"
#include "common/BaseModel.h"
#include "common/ServerMessage.h"
#include "common/WeakCall.h"
#include "common/ZPWLoading.h"
#include "common/ZPWUserInfoManagerShared.h"
#include "common/ZPWWebViewController.h"
#include "marketing/ZPWBoxLink.h"
#include "platform/foundation/RunLoop.h"
#include "platform/mapping/Conversion.h"
#include "platform/media/ImageLoader.h"
#include "platform/ui/controllers/AlertView.h"
#include "platform/ui/views/ConstraintMaker.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/text/Font.h"

#include <algorithm>
#include <cctype>
#include <limits>

using namespace platform::ui;
using platform::Value;
using platform::media::AudioPlayer;
using platform::media::ImageLoader;

namespace {

// Fixed sizes for the page's pieces. kGap is both the grey band's height and the space above each
// picture and each form row.
constexpr double kCompanyHeight = 60;
constexpr double kCompanyPictureSize = 50;
constexpr double kSideInset = 10;
constexpr double kGap = 10;
constexpr double kTextTop = 5;
constexpr double kFoldButtonHeight = 20;
constexpr double kDetailsRowHeight = 30;
constexpr double kPanelHeight = 180;
constexpr double kPanelRowHeight = 30;
constexpr double kPanelInset = 40;
constexpr double kContentBottomMargin = 30;

// Widths throughout the page come from the main screen, not from the controller's view.
double screenWidth() { return Screen::main().bounds().width(); }

Color linkBlue() { return CommUtls::colorWithHexString("#3c6cad"); }
Color pageGrey() { return CommUtls::colorWithHexString("#f0f0f0"); }

// A picture's address on the image host; none (the placeholder stays) for a missing or empty path.
std::string pictureUrl(const std::optional<std::string>& path) {
    return path && !path->empty() ? AppConfig::imageBaseUrl() + *path : std::string();
}

// The page's views hang from the scroll view's left edge and take the screen's width.
void pinAcross(ConstraintMaker& make, const std::shared_ptr<View>& scroll, double inset = 0) {
    make.left().equalTo(ViewAttribute::left(scroll)).offset(inset);
    make.width().equalTo(screenWidth() - 2 * inset);
}

// A grey band kGap high below `above`, then a white panel of `height` right under it, both across the scroll view;
// returns the panel.
std::shared_ptr<View> addPanelBelow(const std::shared_ptr<View>& scroll, const std::shared_ptr<View>& above,
                                    double height) {
    auto band = std::make_shared<View>();
    band->setBackgroundColor(pageGrey());
    scroll->addSubview(band);
    band->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::bottom(above));
        pinAcross(make, scroll);
        make.height().equalTo(kGap);
    });
    auto panel = std::make_shared<View>();
    panel->setBackgroundColor(Color::white());
    scroll->addSubview(panel);
    panel->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::bottom(band));
        pinAcross(make, scroll);
        make.height().equalTo(height);
    });
    return panel;
}

// Casting to unsigned char keeps bytes above 127 in the range std::tolower accepts.
std::string lowercased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

// Drops any end-of-music observer still registered.
ZPWBoxInfoViewController::~ZPWBoxInfoViewController() { removeNotification(); }

std::shared_ptr<ZPWBoxInfoViewController> ZPWBoxInfoViewController::sharedSelf() {
    // The controller must already be owned by a shared_ptr. Otherwise shared_from_this throws
    // std::bad_weak_ptr.
    return std::static_pointer_cast<ZPWBoxInfoViewController>(shared_from_this());
}

// --- Opening ----------------------------------------------------------------------------------------------------

void ZPWBoxInfoViewController::viewDidLoad() {
    ZPWBaseViewController::viewDidLoad();
    configNavigationBar();
    loadBoxInfo();
    if (!viewModel_) return;
    // Both callbacks get the controller as self. The arrival callback ignores the value and reads
    // the model from viewModel_.
    viewModel_->observe(
        sharedSelf(), [](auto& self, const Value&) { self.boxInfoArrived(); },
        [](auto& self, const std::optional<platform::Error>& failure) { self.boxInfoFailed(failure); });
}

void ZPWBoxInfoViewController::configNavigationBar() {
    configNavgationBar(kTitle);
    const auto& bar = navigationBarView();
    if (!bar) return;
    // The selected state of the right button means muted. playMusic and rightButtonClick both read
    // it that way.
    const auto& button = bar->rightButton();
    button->setImage(Image::named("boxInfo_sound"), ControlStateNormal);
    button->setImage(Image::named("boxInfo_nosound"), ControlStateSelected);
}

void ZPWBoxInfoViewController::loadBoxInfo() {
    const std::string token = ZPWUserInfoManagerShared::sharedInstance().readToken();
    ZPWLoading::showActivityViewFromHUDTitle(std::string(kLoadingTitle), view());
    if (!viewModel_) return;
    Value::Dictionary params;
    // The token is sent exactly as read, even when empty.
    params["token"] = Value(token);
    viewModel_->requestBoxInfo(Value(std::move(params)));
}

void ZPWBoxInfoViewController::boxInfoFailed(const std::optional<platform::Error>& failure) {
    // Any failure that is not a refusal shows the generic request-failed message and returns.
    if (!ServerMessage::isRefusal(failure)) return ServerMessage::showRequestFailed(view());
    ZPWLoading::hideHUDAnimated(true, view());
    // A refusal after the page is up leaves the page as it is.
    if (!pageBuilt_) ServerMessage::showFailure(failure, view());
}

// The HUD is hidden on every answer.
void ZPWBoxInfoViewController::boxInfoArrived() {
    ZPWLoading::hideHUDAnimated(true, view());
    const auto model = viewModel_ ? viewModel_->dataModel() : nullptr;
    // With no model, or a page already built, nothing more happens, so a repeated answer never
    // builds a second page.
    if (!model || pageBuilt_) return;
    // A missing or empty storeId counts as an empty box: a tip is shown, then the screen closes
    // after kEmptyBoxCloseDelay.
    if (!model->storeId || model->storeId->empty()) {
        ZPWLoading::ZPWToolTipInWindow(std::string(kEmptyBoxTip), view());
        // The delay holds the screen; it closes only what is still this screen (the merchant may have gone back).
        auto self = sharedSelf();
        platform::RunLoop::main().after(kEmptyBoxCloseDelay, [self] {
            auto navigation = self->navigationController();
            if (navigation && navigation->topViewController() == self) navigation->popViewController(true);
        });
        return;
    }
    // Set before building, so the page is built only once. Each step below chains under preView_.
    // createActivityApply comes last because its phone field is what sizes the scroll content.
    pageBuilt_ = true;
    playMusic();
    createScrollView();
    createCompanyInfoView();
    createAdvInfo();
    createAdvImages();
    // Without a details link there is no details row, and the sign-up panel follows the last
    // caption directly.
    if (ZPWBoxLink::hasDetails(model->link)) createDetailsRow();
    createActivityApply();
    playMusic();
}

// --- The page ----------------------------------------------------------------------------------------------------

void ZPWBoxInfoViewController::createScrollView() {
    auto root = view();
    scrollView_ = std::make_shared<ScrollView>();
    scrollView_->setBackgroundColor(Color::white());
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    root->addSubview(scrollView_);
    pinUnderNavigationBar(scrollView_);
}

void ZPWBoxInfoViewController::createCompanyInfoView() {
    // Relies on a non-null model. boxInfoArrived only builds the page after checking for one.
    const auto model = viewModel_->dataModel();
    const auto& scroll = scrollView_;
    companyView_ = std::make_shared<View>();
    companyView_->setBackgroundColor(Color::white());
    scroll->addSubview(companyView_);
    companyView_->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::top(scroll));
        pinAcross(make, scroll);
        make.height().equalTo(kCompanyHeight);
    });

    companyImageView_ = std::make_shared<ImageView>();
    // The store picture is stretched to fill the 50 by 50 square.
    companyImageView_->setContentMode(ContentMode::ScaleToFill);
    companyView_->addSubview(companyImageView_);
    companyImageView_->makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(ViewAttribute::left(companyView_)).offset(kSideInset);
        make.centerY().equalTo(ViewAttribute::centerY(companyView_));
        make.width().equalTo(kCompanyPictureSize);
        make.height().equalTo(kCompanyPictureSize);
    });
    // A missing or empty storePic leaves an empty address and the login_logo.png placeholder.
    ImageLoader::shared().setImage(companyImageView_, pictureUrl(model->storePic), Image::named("login_logo.png"));

    auto name = std::make_shared<Label>();
    name->setFont(Font::systemFont(13));
    name->setTextColor(Color::fromRGB255(85, 106, 149));
    name->setNumberOfLines(1);
    name->setText(model->title.value_or(""));
    companyView_->addSubview(name);
    name->makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(ViewAttribute::right(companyImageView_)).offset(kSideInset);
        make.right().equalTo(ViewAttribute::right(companyView_)).offset(-kSideInset);
        make.centerY().equalTo(ViewAttribute::centerY(companyView_));
        make.height().equalTo(19);
    });

    lineView_ = std::make_shared<View>();
    lineView_->setBackgroundColor(Color::fromRGB255(229, 229, 229));
    scroll->addSubview(lineView_);
    lineView_->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::bottom(companyView_));
        pinAcross(make, scroll);
        make.height().equalTo(0.5);
    });
}

// This uses the same 13-size system font as detailLabel_, so dividing a measured height by it
// counts that label's lines.
double ZPWBoxInfoViewController::lineHeight() const { return Font::systemFont(13).lineHeight(); }

double ZPWBoxInfoViewController::measuredTextHeight() const {
    const auto model = viewModel_->dataModel();
    // The note is measured at the label's width (screen minus both side insets) with no height
    // limit.
    return Validation::contentSizeWithText(model->content.value_or(""), Font::systemFont(13),
                                           Size{screenWidth() - 2 * kSideInset, std::numeric_limits<double>::max()})
        .height;
}

// Changes the height constraints made in createAdvInfo for the note label and for the block around
// it.
void ZPWBoxInfoViewController::setTextBlockHeights(double labelHeight, double blockHeight) {
    detailLabel_->updateConstraints([&](ConstraintMaker& make) { make.height().equalTo(labelHeight); });
    contentView_->updateConstraints([&](ConstraintMaker& make) { make.height().equalTo(blockHeight); });
}

void ZPWBoxInfoViewController::createAdvInfo() {
    const auto model = viewModel_->dataModel();
    const auto& scroll = scrollView_;
    contentView_ = std::make_shared<View>();
    contentView_->setBackgroundColor(Color::white());
    scroll->addSubview(contentView_);
    contentView_->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::bottom(lineView_));
        pinAcross(make, scroll);
        // This 150 is replaced at once by setTextBlockHeights below.
        make.height().equalTo(150);
    });

    const double H = measuredTextHeight();
    const double L = lineHeight();
    detailLabel_ = std::make_shared<Label>();
    detailLabel_->setFont(Font::systemFont(13));
    detailLabel_->setTextColor(CommUtls::colorWithHexString("#555555"));
    detailLabel_->setNumberOfLines(0);
    detailLabel_->setText(model->content.value_or(""));
    contentView_->addSubview(detailLabel_);
    detailLabel_->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::top(contentView_)).offset(kTextTop);
        make.left().equalTo(ViewAttribute::left(contentView_)).offset(kSideInset);
        make.right().equalTo(ViewAttribute::right(contentView_)).offset(-kSideInset);
        make.height().equalTo(H);
    });
    // The block is 20 taller than the label: 5 above the text and the rest below it.
    setTextBlockHeights(H, H + 20);
    preView_ = contentView_;

    // Example with L = 16: H = 48 gives 3 lines and the whole note shows with no button. H = 64
    // gives 4 lines, so the label folds to 3 lines in a 64-high label inside an 84-high block.
    const auto lines = static_cast<long>(H / L);
    if (lines < 4) return;
    detailLabel_->setNumberOfLines(3);
    setTextBlockHeights(4 * L, 4 * L + 20);

    foldButton_ = Button::buttonWithType(ButtonType::Custom);
    contentView_->addSubview(foldButton_);
    foldButton_->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::bottom(detailLabel_));
        make.left().equalTo(ViewAttribute::left(contentView_)).offset(kSideInset);
        make.right().equalTo(ViewAttribute::right(contentView_)).offset(-kSideInset);
        make.height().equalTo(kFoldButtonHeight);
    });
    auto foldLabel = std::make_shared<Label>();
    // The tag lets showAllBtnClick find this label again. Its text records whether the note is
    // folded.
    foldLabel->setTag(kFoldLabelTag);
    foldLabel->setFont(Font::systemFont(13));
    foldLabel->setTextColor(Color::fromRGB255(85, 106, 149));
    foldLabel->setTextAlignment(TextAlignment::Left);
    foldLabel->setText(kShowAll);
    foldButton_->addSubview(foldLabel);
    foldLabel->makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(foldButton_); });
    // The action holds the controller only weakly and does nothing once the controller is gone.
    std::weak_ptr<ZPWBoxInfoViewController> weak = sharedSelf();
    foldButton_->addTarget(
        sharedSelf(), "showAllBtnClick:",
        [weak](Control& sender) {
            auto self = weak.lock();
            auto* button = dynamic_cast<Button*>(&sender);
            if (self && button) self->showAllBtnClick(*button);
        },
        ControlEventTouchUpInside);
}

void ZPWBoxInfoViewController::showAllBtnClick(Button& sender) {
    auto label = std::dynamic_pointer_cast<Label>(sender.viewWithTag(kFoldLabelTag));
    if (!label || !detailLabel_ || !viewModel_ || !viewModel_->dataModel()) return;
    const std::string text = viewModel_->dataModel()->content.value_or("");
    const double L = lineHeight();
    // Showing kShowAll means the note is folded now, so this tap unfolds it.
    if (label->text() == kShowAll) {
        label->setText(kFold);
        const double H = measuredTextHeight();
        detailLabel_->setNumberOfLines(0);
        detailLabel_->setText(text);
        // The block keeps room for the fold button under the whole text.
        setTextBlockHeights(H + 20, H + 40);
    } else {
        // Folding goes back to the heights createAdvInfo set for a long note.
        label->setText(kShowAll);
        detailLabel_->setNumberOfLines(3);
        detailLabel_->setText(text);
        setTextBlockHeights(4 * L, 4 * L + 20);
    }
    // Laying out right away moves the pictures and panels below to follow the new block height.
    view()->layoutIfNeeded();
}

// Example: a usable width of 300 and an image of 600 by 400 give an aspect of 1.5 and a height of
// 200. A null image, or one with a side of zero or less, gets a square of the full width.
double ZPWBoxInfoViewController::pictureHeight(const std::shared_ptr<Image>& image) {
    const double width = screenWidth() - 2 * kSideInset;
    if (!image || image->size().height <= 0 || image->size().width <= 0) return width;
    const auto aspect = static_cast<float>(image->size().width / image->size().height);
    return static_cast<float>(width / aspect);
}

// Every picture first takes the placeholder's height. The loader callback later resizes it to the
// loaded image's aspect.
void ZPWBoxInfoViewController::createAdvImages() {
    const auto model = viewModel_->dataModel();
    const auto& scroll = scrollView_;
    const auto placeholder = Image::named("treasure_normal");
    std::weak_ptr<ZPWBoxInfoViewController> weak = sharedSelf();
    // The count is read again after each picture.
    for (std::size_t i = 0; model->advertisingPics && i < model->advertisingPics->size(); ++i) {
        // An element may be null. It then gets an empty caption and an empty picture address.
        const auto element = (*model->advertisingPics)[i];
        auto picture = std::make_shared<ImageView>();
        picture->setContentMode(ContentMode::ScaleToFill);
        scroll->addSubview(picture);
        const auto above = preView_;
        picture->makeConstraints([&](ConstraintMaker& make) {
            // The first picture hangs kGap under the note block, and each later one under the
            // previous caption.
            make.top().equalTo(ViewAttribute::bottom(above)).offset(kGap);
            pinAcross(make, scroll, kSideInset);
            make.height().equalTo(pictureHeight(placeholder));
        });

        const std::string caption = element ? element->content.value_or("") : std::string();
        contentLabel_ = std::make_shared<Label>();
        contentLabel_->setFont(Font::systemFont(14));
        contentLabel_->setTextColor(linkBlue());
        contentLabel_->setBackgroundColor(Color::white());
        contentLabel_->setTextAlignment(TextAlignment::Left);
        contentLabel_->setNumberOfLines(0);
        contentLabel_->setText(caption);
        scroll->addSubview(contentLabel_);
        // Measured at the caption's own width, so a caption that wraps gets the room its lines take.
        const double captionHeight =
            Validation::contentSizeWithText(caption, Font::systemFont(14),
                                            Size{screenWidth() - 2 * kSideInset, std::numeric_limits<double>::max()})
                .height;
        contentLabel_->makeConstraints([&](ConstraintMaker& make) {
            make.top().equalTo(ViewAttribute::bottom(picture));
            make.left().equalTo(ViewAttribute::left(picture));
            make.right().equalTo(ViewAttribute::right(picture));
            // 20 is added to the measured caption height as padding.
            make.height().equalTo(captionHeight + 20);
        });
        // contentLabel_ ends up pointing to the last caption only. captionLabels_ and
        // adImageViews_ keep all of them in order.
        adImageViews_.push_back(picture);
        captionLabels_.push_back(contentLabel_);
        preView_ = contentLabel_;

        // Both the controller and the picture are held weakly, so a late callback does nothing
        // once either is gone.
        std::weak_ptr<ImageView> weakPicture = picture;
        ImageLoader::shared().setImage(
            picture, pictureUrl(element ? element->pic : std::nullopt), placeholder,
            [weak, weakPicture, placeholder](const std::shared_ptr<Image>& image) {
                auto self = weak.lock();
                auto target = weakPicture.lock();
                if (!self || !target) return;
                // When the load yields no image, the placeholder's proportions decide the height.
                const double height = pictureHeight(image ? image : placeholder);
                target->updateConstraints([&](ConstraintMaker& make) { make.height().equalTo(height); });
                // Asking for layout lets viewDidLayoutSubviews size the content again with the new
                // picture height.
                self->view()->setNeedsLayout();
            });
    }
}

void ZPWBoxInfoViewController::createDetailsRow() {
    // A 30-high white row sits under a grey band, below the last caption.
    detailsRow_ = addPanelBelow(scrollView_, preView_, kDetailsRowHeight);

    const auto iconImage = Image::named("iconfont-wenzhang");
    auto icon = std::make_shared<ImageView>(iconImage);
    detailsRow_->addSubview(icon);
    // The icon keeps its image's own size. A missing image gives 0 by 0.
    const Size iconSize = iconImage ? iconImage->size() : Size{0, 0};
    icon->makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(ViewAttribute::left(detailsRow_)).offset(kSideInset);
        make.centerY().equalTo(ViewAttribute::centerY(detailsRow_));
        make.width().equalTo(iconSize.width);
        make.height().equalTo(iconSize.height);
    });

    auto text = std::make_shared<Label>();
    text->setText(kDetailsTitle);
    text->setFont(Font::systemFont(14));
    text->setTextColor(linkBlue());
    text->setTextAlignment(TextAlignment::Left);
    detailsRow_->addSubview(text);
    text->makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(ViewAttribute::right(icon)).offset(5);
        make.right().equalTo(ViewAttribute::right(detailsRow_));
        make.top().equalTo(ViewAttribute::top(detailsRow_));
        make.height().equalTo(ViewAttribute::height(detailsRow_));
    });

    auto button = Button::buttonWithType(ButtonType::Custom);
    detailsRow_->addSubview(button);
    // An untitled button covers the whole row, so a tap anywhere on it opens the details.
    button->makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(detailsRow_); });
    button->addTarget(
        sharedSelf(), "goToUrl_h5",
        weakCall(sharedSelf(), &ZPWBoxInfoViewController::goToUrl_h5),
        ControlEventTouchUpInside);
    // preView_ now points at this row, so the sign-up panel hangs below it.
    preView_ = detailsRow_;
}

void ZPWBoxInfoViewController::createActivityApply() {
    // The panel is 180 high. The title and two rows with their gaps take 30 + 10 + 30 + 10 + 30 =
    // 110 of it.
    signUpPanel_ = addPanelBelow(scrollView_, preView_, kPanelHeight);
    const auto& panel = signUpPanel_;

    auto title = std::make_shared<Label>();
    title->setText("活动报名");
    title->setFont(Font::systemFont(16));
    title->setTextColor(linkBlue());
    title->setTextAlignment(TextAlignment::Center);
    panel->addSubview(title);
    title->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::top(panel));
        make.left().equalTo(ViewAttribute::left(panel));
        make.right().equalTo(ViewAttribute::right(panel));
        make.height().equalTo(kPanelRowHeight);
    });

    // Each row's label chains below labelAbove and its field below fieldAbove. The name row puts
    // both under the title.
    auto makeRow = [&](const char* caption, const std::shared_ptr<View>& labelAbove,
                       const std::shared_ptr<View>& fieldAbove, KeyboardType keyboard) {
        auto label = std::make_shared<Label>();
        label->setText(caption);
        label->setFont(Font::systemFont(14));
        label->setTextColor(linkBlue());
        label->setTextAlignment(TextAlignment::Center);
        panel->addSubview(label);
        label->makeConstraints([&](ConstraintMaker& make) {
            make.left().equalTo(ViewAttribute::left(panel)).offset(kPanelInset);
            make.top().equalTo(ViewAttribute::bottom(labelAbove)).offset(kGap);
            make.width().equalTo(40);
            make.height().equalTo(kPanelRowHeight);
        });

        auto field = std::make_shared<TextField>();
        field->setFont(Font::systemFont(14));
        field->setTextAlignment(TextAlignment::Left);
        field->setBorderWidth(0.5);
        field->setBorderColor(CommUtls::colorWithHexString("#555555"));
        field->setCornerRadius(5);
        field->setLeftView(std::make_shared<View>(Rect{0, 0, 15, kPanelRowHeight}));
        field->setLeftViewMode(TextFieldViewMode::Always);
        field->setKeyboardType(keyboard);
        // A preview of the customer's form: it takes no input.
        field->setUserInteractionEnabled(false);
        field->setDelegate(std::static_pointer_cast<TextFieldDelegate>(sharedSelf()));
        panel->addSubview(field);
        field->makeConstraints([&](ConstraintMaker& make) {
            make.left().equalTo(ViewAttribute::right(label)).offset(5);
            make.right().equalTo(ViewAttribute::right(panel)).offset(-kPanelInset);
            make.top().equalTo(ViewAttribute::bottom(fieldAbove)).offset(kGap);
            make.height().equalTo(ViewAttribute::height(label));
        });
        return std::make_pair(label, field);
    };
    // The phone row chains below the name row's label and field.
    auto [nameLabel, nameField] = makeRow("姓名", title, title, KeyboardType::Default);
    nameField_ = nameField;
    auto [phoneLabel, phoneField] = makeRow("电话", nameLabel, nameField_, KeyboardType::PhonePad);
    phoneField_ = phoneField;
}

void ZPWBoxInfoViewController::viewDidLayoutSubviews() {
    ZPWBaseViewController::viewDidLayoutSubviews();
    // Returns until the page is built, because the phone field only exists after that.
    if (!scrollView_ || !phoneField_) return;
    // The page's own constraints live on the scroll view, whose pass comes after this one: run it now.
    scrollView_->layoutIfNeeded();
    const Rect field = phoneField_->convertRectTo(phoneField_->bounds(), scrollView_.get());
    // Example: if the phone field's bottom lies at 900 in the scroll view, the content is 930
    // high.
    scrollView_->setContentSize({scrollView_->bounds().width(), field.maxY() + kContentBottomMargin});
}

// --- Details -----------------------------------------------------------------------------------------------------

void ZPWBoxInfoViewController::goToUrl_h5() {
    // With no model, nothing opens.
    const auto model = viewModel_ ? viewModel_->dataModel() : nullptr;
    if (!model) return;
    // Without a details link, an alert says there are no details instead of opening a page.
    if (!ZPWBoxLink::hasDetails(model->link)) {
        AlertView::showWithTitle(std::string("温馨提示"), std::string("暂无详情"), std::string("确定"), {});
        return;
    }
    auto web = std::make_shared<ZPWWebViewController>();
    web->setTitleStr(std::string(kDetailsTitle));
    web->setUrl(ZPWBoxLink::detailsUrl(model->link));
    // Without a navigation controller, the web page is made but never shown.
    if (auto navigation = navigationController()) navigation->pushViewController(web, true);
}

// --- Music -------------------------------------------------------------------------------------------------------

bool ZPWBoxInfoViewController::isUsableMusicUrl(const std::optional<std::string>& url) {
    if (!url) return false;
    const std::string text = lowercased(trimmed(*url));
    for (const std::string scheme : {"http://", "https://"})
        if (text.size() > scheme.size() && text.compare(0, scheme.size(), scheme) == 0) return true;
    return false;
}

void ZPWBoxInfoViewController::playMusic() {
    const auto model = viewModel_ ? viewModel_->dataModel() : nullptr;
    // The player is made once. Later calls only resume it.
    if (!player_ && model && isUsableMusicUrl(model->bgmusic)) {
        // The address is trimmed but keeps its original letter case.
        player_ = AudioPlayer::playerWithURL(trimmed(*model->bgmusic));
        // A tap on the sound button before the music started is kept.
        const auto bar = navigationBarView();
        const bool muted = bar && bar->rightButton()->isSelected();
        player_->setVolume(muted ? 0.0f : 1.0f);
    }
    if (!player_) return;
    player_->play();
    // Only one end-of-item observer is ever registered, however often playMusic runs.
    if (!observers_.empty()) return;
    std::weak_ptr<ZPWBoxInfoViewController> weak = sharedSelf();
    // The observer watches the current item and holds the controller only weakly.
    observers_.push_back(platform::NotificationCenter::defaultCenter().addObserver(
        std::weak_ptr<const void>(weak), AudioPlayer::kItemDidPlayToEndNotification, player_->currentItem(),
        weakCall(weak, &ZPWBoxInfoViewController::playbackFinished)));
}

void ZPWBoxInfoViewController::playbackFinished(const platform::Notification& /*notification*/) {
    // Looping: each time the item ends, playback seeks to the start and plays again.
    if (!player_) return;
    player_->seekToTime(0);
    player_->play();
}

void ZPWBoxInfoViewController::rightButtonClick() {
    const auto bar = navigationBarView();
    if (!bar) return;
    const auto& button = bar->rightButton();
    // Flipping the state mutes or unmutes. Without a player, only the state changes, and playMusic
    // applies it when the music starts.
    button->setSelected(!button->isSelected());
    if (player_) player_->setVolume(button->isSelected() ? 0.0f : 1.0f);
}

void ZPWBoxInfoViewController::removeNotification() {
    // Clearing the list makes a second call do nothing and lets playMusic register an observer
    // again.
    for (const auto& token : observers_) platform::NotificationCenter::defaultCenter().removeObserver(token);
    observers_.clear();
}

void ZPWBoxInfoViewController::viewDidDisappear(bool animated) {
    ZPWBaseViewController::viewDidDisappear(animated);
    // Popped (not only covered by the details page): the music stops now, whoever still holds the screen.
    if (navigationController()) return;
    removeNotification();
    if (player_) player_->pause();
    // Dropping the player means a later playMusic would build a new one.
    player_.reset();
}
