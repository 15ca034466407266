#pragma once
// A layer transition: how a layer's content change is animated (fade, push, move in, reveal), from which
// side, for how long. A value only: the renderer does not play transitions.

#include "platform/foundation/Object.h"

#include <memory>
#include <string>

namespace platform::ui {

enum class TransitionType { Fade, MoveIn, Push, Reveal };
enum class TransitionSubtype { None, FromRight, FromLeft, FromTop, FromBottom };
enum class TimingFunction { Default, Linear, EaseIn, EaseOut, EaseInEaseOut };

struct Transition {
    TransitionType type = TransitionType::Fade;
    TransitionSubtype subtype = TransitionSubtype::None;
    double duration = 0.25;
    TimingFunction timingFunction = TimingFunction::Default;
    // The delegate told when the transition starts and stops: an object (weak) or a class by name.
    std::weak_ptr<platform::Object> delegate;
    std::string delegateClassName;
};

}  // namespace platform::ui
