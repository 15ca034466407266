#include "platform/ui/textinput/Keyboard.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/controllers/AlertView.h"
#include "platform/ui/views/ResponderFocusOrder.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/views/View.h"
#include "platform/ui/controllers/Window.h"

#include <algorithm>
#include <vector>

namespace platform::ui {

namespace {

// UTF-8 code points of `text`, each as its own text (invalid bytes pass one at a time).
std::vector<std::string> codePoints(const std::string& text) {
    std::vector<std::string> result;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t n = 1;
        if (c >= 0xF0 && c < 0xF8) n = 4;
        else if (c >= 0xE0) n = c < 0xF0 ? 3 : 1;
        else if (c >= 0xC0) n = 2;
        if (i + n > text.size()) n = 1;
        for (std::size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                n = 1;
                break;
            }
        }
        result.push_back(text.substr(i, n));
        i += n;
    }
    return result;
}

// Views as transparent as this are not on screen for the keys, as for touches.
constexpr double kInvisibleAlpha = 0.01;

// The frontmost shown view under `view` (itself included) that answers keys.
std::shared_ptr<ModalKeyAnswering> frontmostModal(View& view) {
    if (view.isHidden() || view.alpha() <= kInvisibleAlpha) return nullptr;
    const auto subviews = view.subviews();
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it)
        if (auto found = frontmostModal(**it)) return found;
    return std::dynamic_pointer_cast<ModalKeyAnswering>(view.sharedFromThis());
}

}  // namespace

Keyboard::Keyboard() {
    Responder::setFirstResponderDidChange(
        [this](const std::shared_ptr<Responder>& previous) { focusDidChange(previous); });
}

Keyboard::~Keyboard() {
    Responder::setFirstResponderDidChange({});
    stopBlink();
}

Keyboard& Keyboard::shared() { return Environment::current().get<Keyboard>(); }

std::shared_ptr<Responder> Keyboard::target() const {
    auto responder = Responder::currentFirstResponder();
    return dynamic_cast<TextInput*>(responder.get()) != nullptr ? responder : nullptr;
}

TextInput* Keyboard::input() const { return dynamic_cast<TextInput*>(Responder::currentFirstResponder().get()); }

bool Keyboard::isVisible() const { return input() != nullptr; }

std::size_t Keyboard::type(const std::string& text) {
    std::size_t taken = 0;
    for (const auto& character : codePoints(text)) {
        // The target may change (or go) while typing: a delegate may move the focus.
        const auto holder = target();
        auto* in = dynamic_cast<TextInput*>(holder.get());
        if (in == nullptr) break;
        if (in->insertText(character)) ++taken;
    }
    return taken;
}

bool Keyboard::deleteBackward() {
    const auto holder = target();
    auto* in = dynamic_cast<TextInput*>(holder.get());
    return in != nullptr && in->deleteBackward();
}

bool Keyboard::paste(const std::string& text) {
    const auto holder = target();
    auto* in = dynamic_cast<TextInput*>(holder.get());
    return in != nullptr && !text.empty() && in->insertText(text);
}

bool Keyboard::pressReturn() {
    const auto holder = target();
    auto* in = dynamic_cast<TextInput*>(holder.get());
    return in != nullptr && in->returnKeyPressed();
}

bool Keyboard::dismiss() {
    const auto holder = Responder::currentFirstResponder();
    return holder == nullptr || holder->resignFirstResponder();
}

double Keyboard::height() const { return isVisible() ? 216 : 0; }

// ---- Desktop keys ----

std::shared_ptr<ModalKeyAnswering> Keyboard::modalKeyTarget() const {
    if (auto alert = AlertView::topAlert(); alert && alert->superview()) return alert;
    const auto window = Window::keyWindow();
    return window ? frontmostModal(*window) : nullptr;
}

bool Keyboard::focusNextField(bool backward) {
    const auto current = Responder::currentFirstResponder();
    auto* currentView = dynamic_cast<View*>(current.get());
    std::shared_ptr<View> root = currentView ? currentView->window() : nullptr;
    if (!root) root = Window::keyWindow();
    if (!root) return false;
    auto order = focusOrder(*root);
    if (order.empty()) return false;
    if (backward) std::reverse(order.begin(), order.end());
    // Start after the current field (at the first one when none of them has the focus) and go round once; a
    // field whose delegate will not begin editing is passed over.
    const auto at = std::find_if(order.begin(), order.end(), [&](const auto& v) { return v.get() == currentView; });
    const std::size_t start = at == order.end() ? 0 : static_cast<std::size_t>(at - order.begin()) + 1;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto& candidate = order[(start + i) % order.size()];
        if (candidate.get() == currentView) return false;
        if (candidate->becomeFirstResponder()) return true;
    }
    return false;
}

bool Keyboard::pressKey(KeyboardKey key) {
    if (const auto modal = modalKeyTarget()) {
        if (key == KeyboardKey::Escape) return modal->escapeKeyPressed();
        if (key == KeyboardKey::Return) return modal->enterKeyPressed();
        return false;
    }
    const auto holder = target();
    auto* in = dynamic_cast<TextInput*>(holder.get());
    switch (key) {
        case KeyboardKey::Return: return in != nullptr && in->returnKeyPressed();
        case KeyboardKey::Escape: return in != nullptr && dismiss();
        case KeyboardKey::Tab: return focusNextField(false);
        case KeyboardKey::BackTab: return focusNextField(true);
        case KeyboardKey::Backspace: return in != nullptr && in->deleteBackward();
        case KeyboardKey::Delete: return in != nullptr && in->deleteForward();
        case KeyboardKey::Left:
        case KeyboardKey::Right:
        case KeyboardKey::Home:
        case KeyboardKey::End:
            if (in == nullptr) return false;
            in->moveCaret(key == KeyboardKey::Left    ? CaretMove::Left
                          : key == KeyboardKey::Right ? CaretMove::Right
                          : key == KeyboardKey::Home  ? CaretMove::LineStart
                                                      : CaretMove::LineEnd);
            return true;
    }
    return false;
}

// ---- Caret ----

void Keyboard::setShowsCaret(bool shows) {
    if (showsCaret_ == shows) return;
    showsCaret_ = shows;
    if (shows && target()) restartBlink();
    else stopBlink();
    markCaretHolder();
}

bool Keyboard::isCaretVisibleIn(const Responder& responder) const {
    return showsCaret_ && caretOn_ && Responder::currentFirstResponder().get() == &responder && input() != nullptr;
}

void Keyboard::caretDidMove() {
    if (!showsCaret_ || !target()) return;
    restartBlink();
    markCaretHolder();
}

void Keyboard::focusDidChange(const std::shared_ptr<Responder>& previous) {
    if (auto* view = dynamic_cast<View*>(previous.get())) view->setNeedsDisplay();
    if (showsCaret_ && target()) restartBlink();
    else stopBlink();
    markCaretHolder();
}

void Keyboard::restartBlink() {
    stopBlink();
    caretOn_ = true;
    blinkTimer_ = RunLoop::main().scheduleTimer(kCaretBlinkInterval, true, [this](Timer&) {
        // The focus may have been taken away without a resignation (a forced end of editing).
        if (!target()) return stopBlink();
        caretOn_ = !caretOn_;
        markCaretHolder();
    });
}

void Keyboard::stopBlink() {
    if (blinkTimer_) blinkTimer_->invalidate();
    blinkTimer_.reset();
    caretOn_ = false;
}

void Keyboard::markCaretHolder() const {
    if (auto* view = dynamic_cast<View*>(Responder::currentFirstResponder().get())) view->setNeedsDisplay();
}

}  // namespace platform::ui
