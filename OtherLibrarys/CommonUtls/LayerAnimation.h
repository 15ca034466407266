#pragma once
// Layer transitions of CommUtls: a fade and vertical or horizontal pushes, each 0.3 s with the default timing
// and CommUtls (the class) as delegate.

#include <cstdint>

#include "platform/ui/views/Transition.h"

class LayerAnimation {
public:
    static platform::ui::Transition creatAnmitionFadeInOrOut();
    // A push from the top when flag is not 0, from the bottom when it is 0.
    static platform::ui::Transition creatAnmitionFrom(std::int64_t flag);
    // A push from the left when flag is not 0, from the right when it is 0.
    static platform::ui::Transition creatAnmitionHorizontalFrom(std::int64_t flag);
};
