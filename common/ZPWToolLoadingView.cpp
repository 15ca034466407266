#include "common/ZPWToolLoadingView.h"

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "common/WeakCall.h"
#include "platform/foundation/Application.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/text/Font.h"

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <limits>

using namespace platform::ui;

namespace {

constexpr double kCloseButtonSide = 40;
constexpr double kSpinnerSide = 40;
// The text sits this far inside the box on every side.
constexpr double kTipPadding = 20;
// Space kept between a tip's box and the screen's top and bottom edges.
constexpr double kScreenMargin = 20;
// How far the close button reaches beyond the box's corner: half its width less 5.
constexpr double kCloseOverhang = kCloseButtonSide / 2 - 5;
// The platform posts this when the status bar turns with the device.
constexpr const char* kStatusBarOrientationDidChange = "ApplicationDidChangeStatusBarOrientationNotification";

double systemVersionNumber() {
    return std::strtod(platform::Application::shared().systemVersion().c_str(), nullptr);
}

}  // namespace

ZPWToolLoadingView::ZPWToolLoadingView() {
    setBackgroundColor(std::nullopt);

    bgView_ = std::make_shared<View>();
    bgView_->setBackgroundColor(Color::black());
    bgView_->setAlpha(0);
    bgView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    addSubview(bgView_);

    // The content keeps its size and stays centred when the overlay resizes.
    const unsigned centred = AutoresizingFlexibleLeftMargin | AutoresizingFlexibleRightMargin |
                             AutoresizingFlexibleTopMargin | AutoresizingFlexibleBottomMargin;
    contentView_ = std::make_shared<View>();
    contentView_->setBackgroundColor(std::nullopt);
    contentView_->setAutoresizingMask(centred);
    addSubview(contentView_);

    cirBgView_ = std::make_shared<View>();
    cirBgView_->setAutoresizingMask(centred);
    cirBgView_->setCornerRadius(5);
    contentView_->addSubview(cirBgView_);

    loading_ = std::make_shared<RingSpinner>();
    loading_->setBounds({0, 0, kSpinnerSide, kSpinnerSide});
    loading_->setCenter(bounds().center());
    loading_->setCircleColor(CommUtls::colorWithHexString("#f0f0f0"));
    contentView_->addSubview(loading_);

    closeButton_ = Button::buttonWithType(ButtonType::Custom);
    closeButton_->setFrame({0, 0, kCloseButtonSide, kCloseButtonSide});
    closeButton_->setBackgroundColor(std::nullopt);
    closeButton_->setImage(Image::named("pop_close.png"), ControlStateNormal);
    // The overlay is not shared yet while it is being built, so the action finds it through the view tree.
    closeButton_->addAction(
        [](Control& sender) {
            for (auto view = sender.superview(); view; view = view->superview()) {
                if (auto overlay = std::dynamic_pointer_cast<ZPWToolLoadingView>(view)) {
                    overlay->close();
                    return;
                }
            }
        },
        ControlEventTouchUpInside);
    contentView_->addSubview(closeButton_);

    titleLabel_ = std::make_shared<Label>();
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setFont(Font::boldSystemFont(15));
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setBackgroundColor(std::nullopt);
    contentView_->addSubview(titleLabel_);
}

ZPWToolLoadingView::~ZPWToolLoadingView() {
    stopLoadingAnimating();
    cancelTimer();
    if (orientationObserver_) platform::NotificationCenter::defaultCenter().removeObserver(orientationObserver_);
}

void ZPWToolLoadingView::showTitleLabel(const std::optional<std::string>& title) {
    if (!title) return;
    const Rect screen = Screen::main().bounds();
    const double width = std::min(screen.width(), screen.height()) - 80 - 2 * kCloseOverhang;
    titleLabel_->setFrame({0, 0, width, std::numeric_limits<double>::min()});
    // A text longer than the screen wraps and is cut, with an ellipsis, at the last line that keeps the box on the
    // screen; so a server message of any length shows at once.
    const double lineHeight = titleLabel_->font().lineHeight();
    const double room = screen.height() - 2 * (kTipPadding + kScreenMargin);
    titleLabel_->setNumberOfLines(std::max(1, static_cast<int>(std::floor(room / lineHeight))));
    titleLabel_->setText(*title);
    titleLabel_->sizeToFit();
}

void ZPWToolLoadingView::showLoading(const std::optional<std::string>& title) {
    const double m = closeBlock_ ? kCloseOverhang : 0;
    const Size spinner = loading_->bounds().size;
    Size content;
    if (title) {
        showTitleLabel(title);
        const Size label = titleLabel_->bounds().size;
        content = {2 * m + std::max(label.width, spinner.width) + 40, 2 * m + spinner.height + label.height + 50};
    } else {
        content = {2 * m + spinner.width + 40, 2 * m + spinner.height + 40};
    }
    contentView_->setTransform(AffineTransform::identity());
    contentView_->setFrame({0, 0, content.width, content.height});
    contentView_->setCenter(bounds().center());
    cirBgView_->setFrame({m, m, content.width - 2 * m, content.height - 2 * m});
    loading_->setCenter({content.width / 2, m + 20 + spinner.height / 2});
    const Rect label = titleLabel_->frame();
    titleLabel_->setFrame({(content.width - label.width()) / 2, loading_->frame().maxY() + 10, label.width(),
                           label.height()});
    if (closeBlock_) {
        closeButton_->setCenter({content.width - kCloseButtonSide / 2, kCloseButtonSide / 2});
    }
}

void ZPWToolLoadingView::close() {
    cancelTimer();
    // The callback belongs to the loading mode that set it: it runs once, and no later tip can run it again.
    if (auto block = std::exchange(closeBlock_, nullptr)) block();

    closing_ = true;
    const std::uint64_t generation = showGeneration_;
    auto weakSelf = std::weak_ptr<View>(sharedFromThis());
    View::animate(
        kAnimationDuration,
        [this] {
            contentView_->setTransform(AffineTransform::makeScale(0.5, 0.5));
            contentView_->setAlpha(0);
            bgView_->setAlpha(0);
        },
        [weakSelf, generation](bool) {
            auto self = std::static_pointer_cast<ZPWToolLoadingView>(weakSelf.lock());
            // Something shown since this close began keeps the overlay.
            if (!self || self->showGeneration_ != generation) return;
            self->closing_ = false;
            self->removeFromSuperview();
            self->contentView_->setAlpha(1);
            self->contentView_->setTransform(AffineTransform::identity());
            self->stopLoadingAnimating();
            self->unregisterFromNotifications();
            self->setTransform(AffineTransform::identity());
        });
}

void ZPWToolLoadingView::showToolTip(const std::optional<std::string>& text, double interval,
                                     const std::shared_ptr<View>& inView) {
    if (!inView) return;
    const bool wasClosing = cancelPendingClose();
    // A tip has no close callback; one left by the loading mode must not run when the tip closes.
    closeBlock_ = nullptr;
    const bool wasThere = isHaveQBXToolLoadingView(inView) && !wasClosing;

    titleLabel_->setHidden(!text);
    bgView_->setHidden(true);
    loading_->setHidden(true);
    closeButton_->setHidden(true);
    stopLoadingAnimating();

    showTitleLabel(text);
    const Size label = titleLabel_->bounds().size;
    contentView_->setFrame({0, 0, label.width + 2 * kTipPadding, label.height + 2 * kTipPadding});
    contentView_->setCenter(bounds().center());
    cirBgView_->setFrame(contentView_->bounds());
    titleLabel_->setCenter(contentView_->bounds().center());

    const auto self = std::static_pointer_cast<ZPWToolLoadingView>(sharedFromThis());
    timer_ = platform::RunLoop::main().after(interval, weakCall(self, [](ZPWToolLoadingView& view) {
        view.timer_.reset();
        view.close();
    }));

    bgView_->setAlpha(0);
    if (!wasThere) startViewAnimating();
    changeShowStyle(true);
}

void ZPWToolLoadingView::showLoading(const std::optional<std::string>& title, std::function<void()> close,
                                     const std::shared_ptr<View>& inView) {
    if (!inView) return;
    const bool wasClosing = cancelPendingClose();
    const bool wasThere = isHaveQBXToolLoadingView(inView) && !wasClosing;

    titleLabel_->setHidden(!title);
    bgView_->setHidden(false);
    loading_->setHidden(false);
    closeButton_->setHidden(!close);
    closeBlock_ = std::move(close);

    showLoading(title);

    if (wasThere) {
        bgView_->setAlpha(0.3);
    } else {
        startViewAnimating();
    }
    startLoadingAnimating();
    changeShowStyle(false);
}

void ZPWToolLoadingView::changeShowStyle(bool isTip) {
    if (isTip) {
        cirBgView_->setBackgroundColor(Color::black().withAlpha(0.95));
        titleLabel_->setTextColor(CommUtls::colorWithHexString("#f8f8f8"));
    } else {
        cirBgView_->setBackgroundColor(Color::fromRGB255(242, 242, 242, 1));
        // Dark text: the loading box is light.
        titleLabel_->setTextColor(CommUtls::colorWithHexString("#333333"));
    }
}

bool ZPWToolLoadingView::isHaveQBXToolLoadingView(const std::shared_ptr<View>& host) {
    if (!host) return false;
    if (superviewPointer() == host.get()) return true;
    host->addSubview(sharedFromThis());
    setFrame(host->bounds());
    setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    registerForNotifications();
    setTransformForCurrentOrientation();
    return false;
}

void ZPWToolLoadingView::startViewAnimating() {
    startLoadingAnimating();
    contentView_->setTransform(AffineTransform::makeScale(1.1, 1.1));
    View::animate(kAnimationDuration, [this] {
        bgView_->setAlpha(0.3);
        contentView_->setTransform(AffineTransform::identity());
    });
}

void ZPWToolLoadingView::startLoadingAnimating() {
    // Starting the spinner must not show it: a tip keeps its spinner hidden.
    const bool hidden = loading_->isHidden();
    loading_->startAnimating();
    loading_->setHidden(hidden);
}

void ZPWToolLoadingView::stopLoadingAnimating() {
    loading_->stopAnimating();
}

void ZPWToolLoadingView::registerForNotifications() {
    // Later systems turn the whole window; only earlier ones leave turning the overlay to the app.
    if (orientationObserver_ || systemVersionNumber() >= 8.0) return;
    auto weakSelf = std::weak_ptr<View>(sharedFromThis());
    orientationObserver_ = platform::NotificationCenter::defaultCenter().addObserver(
        weakSelf, kStatusBarOrientationDidChange, nullptr,
        weakCall(std::static_pointer_cast<ZPWToolLoadingView>(sharedFromThis()),
                 &ZPWToolLoadingView::statusBarOrientationDidChange));
}

void ZPWToolLoadingView::unregisterFromNotifications() {
    if (!orientationObserver_) return;
    platform::NotificationCenter::defaultCenter().removeObserver(orientationObserver_);
    orientationObserver_ = {};
}

void ZPWToolLoadingView::statusBarOrientationDidChange(const platform::Notification& /*notification*/) {
    if (superviewPointer()) setTransformForCurrentOrientation();
}

void ZPWToolLoadingView::setTransformForCurrentOrientation() {
    if (systemVersionNumber() >= 8.0) return;
    auto host = superview();
    if (!host) return;
    // The platform's screen only stands upright, so the overlay takes its host's bounds unturned.
    setBounds(host->bounds());
    setTransform(AffineTransform::identity());
}

bool ZPWToolLoadingView::cancelPendingClose() {
    cancelTimer();
    ++showGeneration_;
    const bool wasClosing = std::exchange(closing_, false);
    if (wasClosing) {
        contentView_->setAlpha(1);
        contentView_->setTransform(AffineTransform::identity());
    }
    return wasClosing;
}

void ZPWToolLoadingView::cancelTimer() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}
