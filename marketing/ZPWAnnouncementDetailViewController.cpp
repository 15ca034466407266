#include "marketing/ZPWAnnouncementDetailViewController.h"

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "OtherLibrarys/CommonUtls/TextFontSize.h"
#include "common/ServerMessage.h"
#include "common/ZPWLoading.h"
#include "platform/ui/views/ConstraintMaker.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/text/Font.h"

using namespace platform::ui;
using platform::Value;

namespace {

// Horizontal layout: icon at 10, 29 wide; the bubble 5 right of it and 10 from the right edge; the texts 20 inside
// the bubble's left and 10 inside its right.
constexpr double kIconLeft = 10;
constexpr double kIconSize = 29;
constexpr double kBubbleGap = 5;
constexpr double kBubbleRightInset = 10;
constexpr double kTextLeft = 20;
constexpr double kTextRightInset = 10;
// The bubble's height beyond the content text's: title, rule and the spaces around them.
constexpr double kBubbleExtra = 60;
constexpr double kContentFontSize = 12;

// The content label is pinned inside the bubble on all four sides and the bubble's height is set, so its frame never
// depends on its text's size. It offers none to the layout: measuring a megabyte-long content whole (the layout would
// ask at every width) only to be overruled would stall the screen, and what it draws is laid out from its bounds.
class ContentLabel : public Label {
public:
    Size intrinsicContentSize() const override { return {noIntrinsicMetric, noIntrinsicMetric}; }
};

}  // namespace

ZPWAnnouncementDetailViewController::~ZPWAnnouncementDetailViewController() = default;

double ZPWAnnouncementDetailViewController::contentWidth() {
    const double width = Screen::main().bounds().width();
    return width - (kIconLeft + kIconSize + kBubbleGap + kBubbleRightInset) - (kTextLeft + kTextRightInset);
}

void ZPWAnnouncementDetailViewController::viewDidLoad() {
    ZPWBaseViewController::viewDidLoad();
    configNavgationBar(kTitle);
    if (viewModel_)
        viewModel_->observe(
            std::static_pointer_cast<ZPWAnnouncementDetailViewController>(shared_from_this()),
            [](auto& self, const Value&) { self.detailArrived(); },
            [](auto& self, const std::optional<platform::Error>& failure) { self.detailFailed(failure); });
    createUI();
}

void ZPWAnnouncementDetailViewController::createUI() {
    auto root = view();
    const Color textColor = CommUtls::colorWithHexString("#323232");

    auto header = std::make_shared<Label>();
    header->setText(kHeader);
    header->setFont(Font::systemFont(18));
    header->setTextAlignment(TextAlignment::Center);
    root->addSubview(header);
    header->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(navigationBarBottom()).offset(10);
        make.left().equalTo(ViewAttribute::left(root));
        make.right().equalTo(ViewAttribute::right(root));
        make.height().equalTo(18);
    });

    auto icon = std::make_shared<ImageView>(Image::named("icon_67"));
    root->addSubview(icon);
    icon->makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(ViewAttribute::left(root)).offset(kIconLeft);
        make.top().equalTo(ViewAttribute::bottom(header)).offset(10);
        make.width().equalTo(kIconSize);
        make.height().equalTo(kIconSize);
    });

    // The bubble grows with the text: its corners and its tail keep their size.
    auto bubble = Image::named("text_bg_02");
    bgImageView_ = std::make_shared<ImageView>(bubble ? bubble->resizableImageWithCapInsets(EdgeInsets{30, 20, 14, 14})
                                                      : nullptr);
    root->addSubview(bgImageView_);
    bgImageView_->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::bottom(header)).offset(15);
        make.left().equalTo(ViewAttribute::right(icon)).offset(kBubbleGap);
        make.right().equalTo(ViewAttribute::right(root)).offset(-kBubbleRightInset);
        make.height().equalTo(55);
    });

    mainTitleLabel_ = std::make_shared<Label>();
    mainTitleLabel_->setFont(Font::systemFont(14));
    mainTitleLabel_->setTextAlignment(TextAlignment::Left);
    mainTitleLabel_->setTextColor(textColor);
    bgImageView_->addSubview(mainTitleLabel_);
    mainTitleLabel_->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::top(bgImageView_)).offset(10);
        make.left().equalTo(ViewAttribute::left(bgImageView_)).offset(kTextLeft);
        make.right().equalTo(ViewAttribute::right(bgImageView_)).offset(-kTextRightInset);
        make.height().equalTo(14);
    });

    auto line = std::make_shared<View>();
    line->setBackgroundColor(CommUtls::colorWithHexString("#f0f0f0"));
    bgImageView_->addSubview(line);
    line->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::bottom(mainTitleLabel_)).offset(10);
        make.left().equalTo(ViewAttribute::left(bgImageView_)).offset(kTextLeft);
        make.right().equalTo(ViewAttribute::right(bgImageView_)).offset(-kTextRightInset);
        make.height().equalTo(0.5);
    });

    secondTitleLabel_ = std::make_shared<ContentLabel>();
    secondTitleLabel_->setFont(Font::systemFont(kContentFontSize));
    secondTitleLabel_->setTextAlignment(TextAlignment::Left);
    secondTitleLabel_->setTextColor(textColor);
    secondTitleLabel_->setNumberOfLines(0);
    secondTitleLabel_->setVerticalAlignment(LabelVerticalAlignment::Top);
    bgImageView_->addSubview(secondTitleLabel_);
    secondTitleLabel_->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::bottom(line)).offset(7);
        make.left().equalTo(ViewAttribute::left(bgImageView_)).offset(kTextLeft);
        make.right().equalTo(ViewAttribute::right(bgImageView_)).offset(-kTextRightInset);
        make.bottom().equalTo(ViewAttribute::bottom(bgImageView_)).offset(-10);
    });

    if (infoModel_) {
        mainTitleLabel_->setText(infoModel_->title.value_or(""));
        secondTitleLabel_->setText(infoModel_->content.value_or(""));
    }
    sizeBubble();
}

void ZPWAnnouncementDetailViewController::sizeBubble() {
    if (!bgImageView_ || !secondTitleLabel_) return;
    // Measured at the content label's own width, so every line of the text fits the bubble. The screen does not
    // scroll: lines past its height are never seen, and measuring a megabyte-long content whole would stall it.
    const double height = TextFontSize::sizeWithFont(Font::systemFont(kContentFontSize), contentWidth(),
                                                     Screen::main().bounds().height(), secondTitleLabel_->text())
                              .height;
    bgImageView_->updateConstraints([&](ConstraintMaker& make) { make.height().equalTo(height + kBubbleExtra); });
}

void ZPWAnnouncementDetailViewController::detailArrived() {
    ZPWLoading::hideHUDAnimated(true, view());
    const auto& model = viewModel_ ? viewModel_->announcementDetailModel() : nullptr;
    if (!model) return;
    const auto& info = model->resultCode;
    mainTitleLabel_->setText(info && info->title ? *info->title : "");
    secondTitleLabel_->setText(info && info->content ? *info->content : "");
    sizeBubble();
}

void ZPWAnnouncementDetailViewController::detailFailed(const std::optional<platform::Error>& failure) {
    ServerMessage::showRequestFailed(failure, view());
}
