/*
 * Builds an overlay that covers its host, with a dark rounded box in the middle holding a spinner
 * and up to two labels; layoutSubviews sizes the box to its content. The static helpers find
 * overlays among a host's direct subviews by type and showing state. Show and hide share a
 * generation counter that each of them bumps, and delayed hides and fade completions act only if
 * it is unchanged, so a later call cancels earlier pending ones.
 */
#include "platform/ui/controls/ProgressHUD.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/text/Font.h"

#include <algorithm>

namespace platform::ui {

namespace {
constexpr double kMargin = 20;
constexpr double kSpacing = 8;
constexpr double kMinBoxSize = 0;
}  // namespace

ProgressHUD::ProgressHUD(const Rect& frame) : View(frame) {
    setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    box_ = std::make_shared<View>();
    box_->setBackgroundColor(Color(0, 0, 0, 0.8));
    box_->setCornerRadius(10);
    indicator_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::WhiteLarge);
    label_ = std::make_shared<Label>();
    label_->setFont(Font::boldSystemFont(16));
    label_->setTextColor(Color::white());
    label_->setTextAlignment(TextAlignment::Center);
    detailsLabel_ = std::make_shared<Label>();
    detailsLabel_->setFont(Font::boldSystemFont(12));
    detailsLabel_->setTextColor(Color::white());
    detailsLabel_->setTextAlignment(TextAlignment::Center);
    detailsLabel_->setNumberOfLines(0);
}

void ProgressHUD::build() {
    // weak_from_this stays expired until a shared_ptr owns the overlay, as it does not yet in the
    // constructor, so the subviews are attached on the first show, move to a superview or layout
    // pass.
    if (built_ || weak_from_this().expired()) return;
    built_ = true;
    addSubview(box_);
    box_->addSubview(indicator_);
    box_->addSubview(label_);
    box_->addSubview(detailsLabel_);
}

void ProgressHUD::didMoveToSuperview() { build(); }

std::shared_ptr<ProgressHUD> ProgressHUD::showHUDAddedTo(const std::shared_ptr<View>& view, bool animated) {
    if (!view) return nullptr;
    auto hud = std::make_shared<ProgressHUD>(view->bounds());
    view->addSubview(hud);
    hud->show(animated);
    return hud;
}

std::vector<std::shared_ptr<ProgressHUD>> ProgressHUD::allHUDsForView(const std::shared_ptr<View>& view) {
    std::vector<std::shared_ptr<ProgressHUD>> out;
    if (!view) return out;
    // Only direct subviews that are still showing count, in subview order, so overlays already
    // fading out are left out.
    for (auto& sub : view->subviews())
        if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(sub); hud && hud->showing_) out.push_back(hud);
    return out;
}

std::shared_ptr<ProgressHUD> ProgressHUD::HUDForView(const std::shared_ptr<View>& view) {
    auto all = allHUDsForView(view);
    return all.empty() ? nullptr : all.back();
}

bool ProgressHUD::hideHUDForView(const std::shared_ptr<View>& view, bool animated) {
    auto hud = HUDForView(view);
    if (!hud) return false;
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(animated);
    return true;
}

void ProgressHUD::setMode(ProgressHUDMode mode) {
    mode_ = mode;
    setNeedsLayout();
}

void ProgressHUD::setLabelText(std::optional<std::string> text) {
    labelText_ = std::move(text);
    label_->setText(labelText_.value_or(""));
    setNeedsLayout();
}

void ProgressHUD::setDetailsLabelText(std::optional<std::string> text) {
    detailsText_ = std::move(text);
    detailsLabel_->setText(detailsText_.value_or(""));
    setNeedsLayout();
}

void ProgressHUD::setDimBackground(bool dim) {
    dimBackground_ = dim;
    setBackgroundColor(dim ? std::optional<Color>(Color(0, 0, 0, 0.3)) : std::nullopt);
}

std::shared_ptr<Label> ProgressHUD::label() { return label_; }
std::shared_ptr<Label> ProgressHUD::detailsLabel() { return detailsLabel_; }
std::shared_ptr<ActivityIndicatorView> ProgressHUD::indicator() { return indicator_; }

void ProgressHUD::show(bool) {
    build();
    // Bumping the generation cancels any pending delayed hide and turns an in-progress fade's
    // completion into a no-op, so the alpha reset below wins.
    ++hideGeneration_;
    showing_ = true;
    setAlpha(1);
    setHidden(false);
    if (mode_ == ProgressHUDMode::Indeterminate) indicator_->startAnimating();
    setNeedsLayout();
}

void ProgressHUD::hide(bool animated) {
    if (!showing_) return;
    showing_ = false;
    // The fade's completion must still see this generation; a show or hide in between changes it.
    const std::uint64_t generation = ++hideGeneration_;
    if (!animated) {
        finishHide();
        return;
    }
    std::weak_ptr<ProgressHUD> weakSelf = std::static_pointer_cast<ProgressHUD>(weak_from_this().lock());
    // Fades to 0.02 alpha; finishHide runs from the completion only if no show or hide came since.
    View::animate(
        kAnimationDuration, [this] { setAlpha(0.02); },
        [weakSelf, generation](bool) {
            auto self = weakSelf.lock();
            if (self && self->hideGeneration_ == generation) self->finishHide();
        });
}

void ProgressHUD::hide(bool animated, double afterDelay) {
    std::weak_ptr<ProgressHUD> weakSelf = std::static_pointer_cast<ProgressHUD>(weak_from_this().lock());
    // Captures the generation now, so a show or another hide before the delay passes makes the
    // delayed hide do nothing: hide(true, 2) followed by show() one second later leaves the
    // overlay up.
    const std::uint64_t generation = hideGeneration_;
    RunLoop::main().after(afterDelay, [weakSelf, animated, generation] {
        auto self = weakSelf.lock();
        if (self && self->hideGeneration_ == generation) self->hide(animated);
    });
}

void ProgressHUD::finishHide() {
    // Holds a reference across removeFromSuperview, which may drop the host's ownership of the
    // overlay while this method still runs.
    auto keepAlive = weak_from_this().lock();
    indicator_->stopAnimating();
    if (removeOnHide_)
        removeFromSuperview();
    else
        setHidden(true);
    if (completion_) {
        // Moved out and cleared before the call, so it runs once and a completion set from inside
        // it is kept.
        auto completion = std::move(completion_);
        completion_ = nullptr;
        completion();
    }
}

std::optional<std::string> ProgressHUD::displayedText() const { return labelText_; }

void ProgressHUD::layoutSubviews() {
    build();
    if (auto host = superview()) setFrame(host->bounds());
    const Rect b = bounds();
    // The text width leaves a margin on both sides inside the box and outside it; on a 320-wide
    // overlay that is 320 - 80 = 240.
    const double maxText = std::max(0.0, b.width() - 4 * kMargin);
    const bool spinner = mode_ == ProgressHUDMode::Indeterminate;
    indicator_->setHidden(!spinner);
    const Size spin = spinner ? indicator_->intrinsicContentSize() : Size{0, 0};
    const bool hasLabel = labelText_ && !labelText_->empty();
    const bool hasDetails = detailsText_ && !detailsText_->empty();
    label_->setHidden(!hasLabel);
    detailsLabel_->setHidden(!hasDetails);
    const Size labelSize = hasLabel ? label_->sizeThatFits({maxText, 10000}) : Size{0, 0};
    Size detailsSize = hasDetails ? detailsLabel_->sizeThatFits({maxText, 10000}) : Size{0, 0};
    detailsSize.width = std::min(detailsSize.width, maxText);
    const double contentWidth = std::max({spin.width, std::min(labelSize.width, maxText), detailsSize.width});
    double height = spin.height;
    // Spacing goes only between parts that are present, so a lone label gets no leading gap.
    if (hasLabel) height += (height > 0 ? kSpacing : 0) + labelSize.height;
    if (hasDetails) height += (height > 0 ? kSpacing : 0) + detailsSize.height;
    // In text mode on a 320-wide overlay, a label of 100 x 20 and details of 240 x 30 give a
    // content width of 240 and a height of 20 + 8 + 30 = 58, so the box is 280 x 98 and starts at
    // x = 20.
    const double boxW = std::max(kMinBoxSize, contentWidth + 2 * kMargin);
    const double boxH = std::max(kMinBoxSize, height + 2 * kMargin);
    box_->setFrame(Rect((b.width() - boxW) / 2, (b.height() - boxH) / 2, boxW, boxH));
    double y = kMargin;
    if (spinner) {
        indicator_->setFrame(Rect((boxW - spin.width) / 2, y, spin.width, spin.height));
        y += spin.height + kSpacing;
    }
    if (hasLabel) {
        const double w = std::min(labelSize.width, maxText);
        label_->setFrame(Rect((boxW - w) / 2, y, w, labelSize.height));
        y += labelSize.height + kSpacing;
    }
    if (hasDetails) detailsLabel_->setFrame(Rect((boxW - detailsSize.width) / 2, y, detailsSize.width, detailsSize.height));
}

std::optional<Rect> ProgressHUD::drawingExtent(const Rect& /*bounds*/) const { return Rect{}; }

}  // namespace platform::ui
