#include "platform/testing/KeyboardInput.h"

#include "platform/foundation/Text.h"
#include "platform/testing/MainLoopSettle.h"
#include "platform/ui/textinput/Keyboard.h"
#include "platform/ui/textinput/TextField.h"
#include "platform/ui/textinput/TextView.h"

#include <memory>
#include <optional>

namespace platform::testing {

namespace {

std::optional<std::string> inputText(const std::shared_ptr<ui::Responder>& responder) {
    if (auto field = std::dynamic_pointer_cast<ui::TextField>(responder)) return field->text();
    if (auto view = std::dynamic_pointer_cast<ui::TextView>(responder)) return view->text();
    return std::nullopt;
}

}  // namespace

std::size_t KeyboardInput::type(const std::string& text) const {
    const std::size_t taken = ui::Keyboard::shared().type(text);
    settleMainLoop();
    return taken;
}

bool KeyboardInput::clearText() const {
    auto& keyboard = ui::Keyboard::shared();
    ui::TextInput* input = keyboard.input();
    if (!input) return false;
    const auto text = inputText(keyboard.target());
    const std::size_t length = text ? Text::utf16Length(*text) : 0;
    if (length == 0) return true;
    input->setSelectedRange({0, length});
    const bool done = keyboard.deleteBackward();
    settleMainLoop();
    return done;
}

bool KeyboardInput::deleteBackward(int times) const {
    bool any = false;
    for (int i = 0; i < times; ++i) any = ui::Keyboard::shared().deleteBackward() || any;
    settleMainLoop();
    return any;
}

bool KeyboardInput::paste(const std::string& text) const {
    const bool done = ui::Keyboard::shared().paste(text);
    settleMainLoop();
    return done;
}

bool KeyboardInput::pressReturn() const {
    const bool done = ui::Keyboard::shared().pressReturn();
    settleMainLoop();
    return done;
}

bool KeyboardInput::dismiss() const {
    const bool done = ui::Keyboard::shared().dismiss();
    settleMainLoop();
    return done;
}

bool KeyboardInput::isVisible() const { return ui::Keyboard::shared().isVisible(); }

}  // namespace platform::testing
