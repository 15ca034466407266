#include "platform/ui/controllers/AlertView.h"

#include "platform/foundation/Environment.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/controllers/Window.h"
#include "platform/ui/text/Font.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace platform::ui {

namespace {

constexpr double kBoxWidth = 270;
constexpr double kButtonHeight = 44;
constexpr double kPadding = 16;

// Space kept between the box and the screen's top and bottom edges.
constexpr double kScreenMargin = 20;

// Height of the label's text wrapped at `width`, in whole lines that fit `maxHeight` (at least one), rounded up
// to the pixel grid.
double fittedTextHeight(const Label& label, double width, double maxHeight) {
    if (label.text().empty()) return 0;
    const double lineHeight = label.font().lineHeight();
    const int lines = lineHeight > 0 ? std::max(1, static_cast<int>(std::floor(std::max(0.0, maxHeight) / lineHeight)))
                                     : 1;
    const double h = label.textRectForBounds(Rect(0, 0, width, (lines + 1) * lineHeight), lines).height();
    const double scale = Screen::main().scale();
    return std::ceil(h * scale - 1e-9) / scale;
}

// The platform's queue of alerts: front is on screen.
struct AlertQueue {
    std::deque<std::shared_ptr<AlertView>> alerts;
};
std::deque<std::shared_ptr<AlertView>>& queue() { return Environment::current().get<AlertQueue>().alerts; }

}  // namespace

AlertView::AlertView(std::optional<std::string> title, std::optional<std::string> message,
                     std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles,
                     Handler handler)
    : title_(std::move(title)),
      message_(std::move(message)),
      cancelTitle_(std::move(cancelButtonTitle)),
      otherTitles_(std::move(otherButtonTitles)),
      handler_(std::move(handler)) {
    setBackgroundColor(Color(0, 0, 0, 0.4));
}

std::shared_ptr<AlertView> AlertView::showWithTitle(std::optional<std::string> title,
                                                    std::optional<std::string> message,
                                                    std::optional<std::string> cancelButtonTitle,
                                                    std::vector<std::string> otherButtonTitles, Handler handler) {
    auto alert = std::make_shared<AlertView>(std::move(title), std::move(message), std::move(cancelButtonTitle),
                                             std::move(otherButtonTitles), std::move(handler));
    alert->show();
    return alert;
}

long AlertView::numberOfButtons() const {
    return static_cast<long>(otherTitles_.size()) + (cancelTitle_ ? 1 : 0);
}

std::optional<std::string> AlertView::buttonTitleAtIndex(long index) const {
    if (index < 0 || index >= numberOfButtons()) return std::nullopt;
    if (cancelTitle_) {
        if (index == 0) return cancelTitle_;
        --index;
    }
    return otherTitles_[static_cast<std::size_t>(index)];
}

void AlertView::show() {
    auto self = std::static_pointer_cast<AlertView>(weak_from_this().lock());
    if (!self || dismissed_) return;
    auto& q = queue();
    if (std::find(q.begin(), q.end(), self) != q.end()) return;
    q.push_back(self);
    if (q.front() == self) attachToWindow();
}

bool AlertView::isVisible() const {
    auto& q = queue();
    return !q.empty() && q.front().get() == this;
}

void AlertView::attachToWindow() {
    build();
    if (auto window = Window::keyWindow()) window->addAlertView(sharedFromThis());
}

void AlertView::build() {
    if (built_) return;
    built_ = true;
    box_ = std::make_shared<View>();
    box_->setBackgroundColor(Color::fromRGB255(248, 248, 248));
    box_->setCornerRadius(7);
    box_->setClipsToBounds(true);
    addSubview(box_);
    titleLabel_ = std::make_shared<Label>();
    titleLabel_->setFont(Font::boldSystemFont(17));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setText(title_.value_or(""));
    titleLabel_->setHidden(!title_);
    box_->addSubview(titleLabel_);
    messageLabel_ = std::make_shared<Label>();
    messageLabel_->setFont(Font::systemFont(13));
    messageLabel_->setTextAlignment(TextAlignment::Center);
    messageLabel_->setNumberOfLines(0);
    messageLabel_->setText(message_.value_or(""));
    messageLabel_->setHidden(!message_);
    box_->addSubview(messageLabel_);
    std::weak_ptr<AlertView> weakSelf = std::static_pointer_cast<AlertView>(weak_from_this().lock());
    for (long i = 0; i < numberOfButtons(); ++i) {
        auto button = std::make_shared<Button>(ButtonType::Custom);
        button->setTitle(buttonTitleAtIndex(i));
        button->setTitleColor(Color::fromRGB255(0, 122, 255));
        button->titleLabel()->setFont(i == cancelButtonIndex() ? Font::boldSystemFont(17) : Font::systemFont(17));
        button->setBorderWidth(0.5);
        button->setBorderColor(Color(0, 0, 0, 0.15));
        button->addAction(
            [weakSelf, i](Control&) {
                if (auto self = weakSelf.lock()) self->clickButtonAtIndex(i);
            },
            ControlEventTouchUpInside);
        box_->addSubview(button);
        buttonViews_.push_back(button);
    }
    setNeedsLayout();
}

void AlertView::layoutSubviews() {
    if (!built_) return;
    const Rect b = bounds();
    const double textWidth = kBoxWidth - 2 * kPadding;
    const std::size_t n = buttonViews_.size();
    const double buttons = kButtonHeight * static_cast<double>(n == 2 ? 1 : n);
    // The box stays on the screen: texts longer than the room left by the buttons wrap and are cut at the last
    // whole line that fits (the title gets at most half of that room). Only what is shown is laid out.
    double room = b.height() - 2 * kScreenMargin - buttons - (kPadding + 4) - kPadding - (title_ ? 4 : 0);
    double y = kPadding + 4;
    if (title_) {
        const double h = fittedTextHeight(*titleLabel_, textWidth, message_ ? room / 2 : room);
        titleLabel_->setFrame(Rect(kPadding, y, textWidth, h));
        y += h + 4;
        room -= h;
    }
    if (message_) {
        const double h = fittedTextHeight(*messageLabel_, textWidth, room);
        messageLabel_->setFrame(Rect(kPadding, y, textWidth, h));
        y += h;
    }
    y += kPadding;
    if (n == 2) {
        // Two buttons side by side: cancel on the left.
        buttonViews_[0]->setFrame(Rect(0, y, kBoxWidth / 2, kButtonHeight));
        buttonViews_[1]->setFrame(Rect(kBoxWidth / 2, y, kBoxWidth / 2, kButtonHeight));
        y += kButtonHeight;
    } else {
        // Stacked, the cancel button last.
        std::vector<std::size_t> order;
        for (std::size_t i = 0; i < n; ++i)
            if (static_cast<long>(i) != cancelButtonIndex()) order.push_back(i);
        if (cancelButtonIndex() == 0 && n > 0) order.push_back(0);
        for (auto i : order) {
            buttonViews_[i]->setFrame(Rect(0, y, kBoxWidth, kButtonHeight));
            y += kButtonHeight;
        }
    }
    box_->setFrame(Rect((b.width() - kBoxWidth) / 2, (b.height() - y) / 2, kBoxWidth, y));
}

void AlertView::clickButtonAtIndex(long index) {
    if (index < 0 || index >= numberOfButtons()) return;
    finish(index);
}

bool AlertView::escapeKeyPressed() {
    if (!isVisible()) return false;
    const long index = cancelTitle_ ? cancelButtonIndex() : (numberOfButtons() == 1 ? 0 : -1);
    if (index < 0) return false;
    clickButtonAtIndex(index);
    return true;
}

bool AlertView::enterKeyPressed() {
    if (!isVisible() || numberOfButtons() == 0) return false;
    clickButtonAtIndex(numberOfButtons() - 1);
    return true;
}

void AlertView::dismissWithClickedButtonIndex(long index, bool) {
    finish(index >= 0 && index < numberOfButtons() ? std::optional<long>(index) : std::nullopt);
}

void AlertView::finish(std::optional<long> index) {
    if (dismissed_) return;
    auto self = std::static_pointer_cast<AlertView>(weak_from_this().lock());
    dismissed_ = true;
    auto& q = queue();
    const bool wasFront = !q.empty() && q.front() == self;
    q.erase(std::remove(q.begin(), q.end(), self), q.end());
    removeFromSuperview();
    auto handler = std::move(handler_);
    handler_ = nullptr;
    // The handler runs once the alert is gone, so an alert it shows queues behind the waiting ones.
    if (handler && index) handler(*this, *index);
    if (wasFront && !q.empty() && !q.front()->superview()) q.front()->attachToWindow();
}

std::vector<std::shared_ptr<AlertView>> AlertView::visibleAlerts() {
    auto& q = queue();
    return {q.begin(), q.end()};
}

std::shared_ptr<AlertView> AlertView::topAlert() {
    auto& q = queue();
    return q.empty() ? nullptr : q.front();
}

void AlertView::dismissAll() {
    auto& q = queue();
    auto all = std::vector<std::shared_ptr<AlertView>>(q.begin(), q.end());
    q.clear();
    for (auto& a : all) {
        a->dismissed_ = true;
        a->handler_ = nullptr;
        a->removeFromSuperview();
    }
}

}  // namespace platform::ui
