/*
 * A keyboard that acts on the current first responder, provided it is a TextInput. Typing feeds
 * insertText one code point at a time, while delete, paste and return map to the matching
 * TextInput calls. Each action locks the weak first-responder reference and holds the result for
 * the call, so the input stays alive while its delegate runs. The shared instance comes from the
 * current Environment.
 */
#include "platform/ui/Keyboard.h"

#include "platform/foundation/Environment.h"
#include "platform/ui/Screen.h"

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
        // A lead byte of 0xF0–0xF7 starts four bytes, 0xE0–0xEF three and 0xC0–0xDF two; 0xF8 and
        // above stand alone.
        if (c >= 0xF0 && c < 0xF8) n = 4;
        else if (c >= 0xE0) n = c < 0xF0 ? 3 : 1;
        else if (c >= 0xC0) n = 2;
        // A sequence cut short by the end of the text, or holding a byte that is not a 10xxxxxx
        // continuation, yields only its first byte. The following bytes are then tried as starts
        // of their own.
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

}  // namespace

Keyboard& Keyboard::shared() { return Environment::current().get<Keyboard>(); }

// nullptr unless the first responder still exists and is a TextInput.
std::shared_ptr<Responder> Keyboard::target() const {
    auto responder = firstResponder_.lock();
    return dynamic_cast<TextInput*>(responder.get()) != nullptr ? responder : nullptr;
}

TextInput* Keyboard::input() const { return dynamic_cast<TextInput*>(firstResponder_.lock().get()); }

bool Keyboard::isVisible() const { return input() != nullptr; }

// Returns how many code points were accepted. A refused one doesn't end typing, but having no
// input does.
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
    // The whole text goes in one insertText, so the delegate sees a single change; empty text
    // returns false.
    return in != nullptr && !text.empty() && in->insertText(text);
}

bool Keyboard::pressReturn() {
    const auto holder = target();
    auto* in = dynamic_cast<TextInput*>(holder.get());
    return in != nullptr && in->returnKeyPressed();
}

// True when there is no first responder; otherwise the result of resignFirstResponder.
bool Keyboard::dismiss() {
    const auto holder = firstResponder_.lock();
    return holder == nullptr || holder->resignFirstResponder();
}

// A fixed height while a text input has focus, 0 otherwise.
double Keyboard::height() const { return isVisible() ? 216 : 0; }

}  // namespace platform::ui
