/*
 * Builds the placeholder once in the constructor and lays it out again on every
 * showZPWLoadingStateView call. That call measures the picture, the title and the optional retry
 * button for the state, sizes the view to fit, centres it in its host and stacks the parts from
 * top to bottom. The retry button reaches CycleLoading through the view tree, which runs the block
 * stored by the latest show call.
 */
#include "common/ZPWLoadingView.h"

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/text/Font.h"

#include <algorithm>
#include <limits>

using namespace platform::ui;

namespace {

constexpr unsigned kFlexibleMargins = AutoresizingFlexibleLeftMargin | AutoresizingFlexibleRightMargin |
                                      AutoresizingFlexibleTopMargin | AutoresizingFlexibleBottomMargin;
constexpr Color kGreyText = Color::fromRGB255(153, 153, 153);
// The title wraps within minWidth less this; the text block is this much wider than the title.
constexpr double kTitleInset = 40;
// Room above the title inside the text block.
constexpr double kTitleGap = 10;
// Room between the text (or the picture) and the retry button.
constexpr double kButtonGap = 15;

}  // namespace

ZPWLoadingView::ZPWLoadingView() {
    setAutoresizingMask(kFlexibleMargins);

    contentView_ = std::make_shared<View>();
    contentView_->setBackgroundColor(std::nullopt);
    contentView_->setAutoresizingMask(kFlexibleMargins);
    addSubview(contentView_);

    logoImage_ = std::make_shared<ImageView>();
    logoImage_->setBackgroundColor(std::nullopt);
    contentView_->addSubview(logoImage_);

    loading_ = std::make_shared<RingSpinner>();
    loading_->setBounds({0, 0, kSpinnerSide, kSpinnerSide});
    loading_->setCircleColor(CommUtls::colorWithHexString("#f0f0f0"));
    contentView_->addSubview(loading_);

    titleLabel_ = std::make_shared<Label>();
    titleLabel_->setBackgroundColor(std::nullopt);
    titleLabel_->setTextColor(kGreyText);
    titleLabel_->setFont(Font::boldSystemFont(12));
    titleLabel_->setNumberOfLines(0);
    contentView_->addSubview(titleLabel_);
}

ZPWLoadingView::~ZPWLoadingView() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

void ZPWLoadingView::makeCycleButton() {
    cycleButton_ = Button::buttonWithType(ButtonType::Custom);
    cycleButton_->setBackgroundColor(Color::white());
    cycleButton_->setTitleColor(kGreyText, ControlStateNormal);
    contentView_->addSubview(cycleButton_);
    // The lambda captures nothing; it climbs the superview chain from the button to the first
    // ZPWLoadingView and calls its CycleLoading.
    cycleButton_->addAction(
        [](Control& sender) {
            // The button sits in the content view, which sits in the loading view.
            for (View* v = sender.superviewPointer(); v != nullptr; v = v->superviewPointer()) {
                if (auto* loadingView = dynamic_cast<ZPWLoadingView*>(v)) {
                    loadingView->CycleLoading();
                    return;
                }
            }
        },
        ControlEventTouchUpInside);
}

void ZPWLoadingView::showZPWLoadingStateView(std::int32_t state, std::function<void()> cycle,
                                             const std::optional<std::string>& title,
                                             const std::optional<std::string>& buttonTitle) {
    const Rect screen = Screen::main().bounds();
    // minWidth is worked out once, from the first host. Example: a 320×480 host on a 320×568
    // screen gives 320. With no host the host sizes are 0, so the minimum is 0 and the smaller
    // screen side is used instead.
    if (minWidth_ == 0) {
        const auto host = superview();
        const Size hostSize = host ? host->bounds().size : Size{0, 0};
        minWidth_ = std::min({hostSize.width, hostSize.height, screen.width(), screen.height()});
        if (minWidth_ == 0) minWidth_ = std::min(screen.width(), screen.height());
    }

    cycleBlock_ = std::move(cycle);
    // This runs before the early return, so the button is hidden for every state but the retry
    // one, including removal.
    if (cycleButton_) cycleButton_->setHidden(state != ZPWLoadingStateCycle);
    // Every state stops and hides the spinner; only the loading state starts it again at the end.
    stopAnimating();

    if (state == ZPWLoadingStateRemove) {
        removeFromSuperview();
        return;
    }

    if (state == ZPWLoadingStateCycle) {
        if (!cycleButton_) makeCycleButton();
        cycleButton_->setHidden(false);
        cycleButton_->setTitle(buttonTitle.value_or(kDefaultButtonTitle), ControlStateNormal);
        cycleButton_->titleLabel()->setFont(Font::systemFont(14.5));
        cycleButton_->sizeToFit();
        // Example: a title that fits in 40 points gives 40 + 20 = 60, which is raised to the 95
        // minimum. The height is always 37, and half of it rounds the ends.
        cycleButton_->setFrame({0, 0, std::max(cycleButton_->frame().width() + 20, kButtonMinWidth), kButtonHeight});
        cycleButton_->setCornerRadius(kButtonHeight / 2);
        cycleButton_->setBorderColor(kGreyText);
        cycleButton_->setBorderWidth(1);
    }

    // The picture shows only for the loading, retry and result states.
    const bool showsPicture = state >= ZPWLoadingStateLoading && state <= ZPWLoadingStateResult;
    logoImage_->setImage(showsPicture ? Image::named(kStateImageName) : nullptr);
    logoImage_->sizeToFit();

    titleLabel_->setFrame({0, 0, minWidth_ - kTitleInset, std::numeric_limits<double>::min()});
    titleLabel_->setText(title.value_or(std::string()));
    titleLabel_->sizeToFit();

    // An empty string counts as no title, so the text block adds nothing to the size.
    const bool hasTitle = title && !title->empty();
    const Size textBlock = hasTitle ? Size{titleLabel_->frame().width() + kTitleInset,
                                           titleLabel_->frame().height() + kTitleGap}
                                    : Size{0, 0};
    const Size picture = logoImage_->frame().size;
    const Size spinner = loading_->bounds().size;
    Size size;
    // Example for the retry state: a 100×80 picture, a 200×34 title (block 240×44) and a 95×37
    // button give a view 240 wide and 80 + 44 + 37 + 15 = 176 high.
    if (state == ZPWLoadingStateLoading) {
        size = {std::max(spinner.width, textBlock.width), spinner.height};
    } else if (state == ZPWLoadingStateCycle) {
        const Size button = cycleButton_->frame().size;
        size = {std::max({picture.width, textBlock.width, button.width}),
                picture.height + textBlock.height + button.height + kButtonGap};
    } else {
        size = {std::max(picture.width, textBlock.width), picture.height + textBlock.height};
    }

    // The bounds are set before centring, so the whole view lands in the middle of the host; with
    // no host the position is left as it was.
    setBounds({0, 0, size.width, size.height});
    if (const auto host = superview()) {
        const Rect hostBounds = host->bounds();
        setCenter({hostBounds.width() / 2, hostBounds.height() / 2});
    }
    contentView_->setFrame(bounds());

    const double midX = size.width / 2;
    // In the loading state the picture sits under the spinner's centre, the title text (already
    // counted in the width) is cleared, and no button is laid out.
    if (state == ZPWLoadingStateLoading) {
        loading_->setCenter({midX, size.height / 2});
        logoImage_->setCenter(loading_->center());
        titleLabel_->setText(std::string());
        startAnimating();
        return;
    }
    // Continuing the example: the picture spans 0–80, the title runs from 90 to 124, and the
    // button runs from 139 to 176, which is the view's height.
    logoImage_->setCenter({midX, picture.height / 2});
    double bottom = logoImage_->frame().maxY();
    if (hasTitle) {
        const Rect label = titleLabel_->frame();
        titleLabel_->setFrame({midX - label.width() / 2, bottom + kTitleGap, label.width(), label.height()});
        bottom = titleLabel_->frame().maxY();
    }
    if (state == ZPWLoadingStateCycle) {
        const Rect button = cycleButton_->frame();
        cycleButton_->setFrame({midX - button.width() / 2, bottom + kButtonGap, button.width(), button.height()});
    }
}

void ZPWLoadingView::CycleLoading() {
    // Nothing happens when the latest show call gave no block.
    if (!cycleBlock_) return;
    // A copy: the callback may show another state, which replaces cycleBlock.
    const auto cycle = cycleBlock_;
    cycle();
}

void ZPWLoadingView::startAnimating() {
    loading_->setHidden(false);
    loading_->startAnimating();
}

void ZPWLoadingView::stopAnimating() {
    loading_->setHidden(true);
    loading_->stopAnimating();
}
