#include "OtherLibrarys/CommonUtls/LayerAnimation.h"

using platform::ui::Transition;
using platform::ui::TransitionSubtype;
using platform::ui::TransitionType;

namespace {

Transition make(TransitionType type, TransitionSubtype subtype) {
    Transition transition;
    transition.type = type;
    transition.subtype = subtype;
    transition.duration = 0.3;
    transition.timingFunction = platform::ui::TimingFunction::Default;
    transition.delegateClassName = "CommUtls";
    return transition;
}

}  // namespace

Transition LayerAnimation::creatAnmitionFadeInOrOut() { return make(TransitionType::Fade, TransitionSubtype::None); }

Transition LayerAnimation::creatAnmitionFrom(std::int64_t flag) {
    return make(TransitionType::Push, flag != 0 ? TransitionSubtype::FromTop : TransitionSubtype::FromBottom);
}

Transition LayerAnimation::creatAnmitionHorizontalFrom(std::int64_t flag) {
    return make(TransitionType::Push, flag != 0 ? TransitionSubtype::FromLeft : TransitionSubtype::FromRight);
}
