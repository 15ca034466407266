/*
 * Checks that each LayerAnimation factory builds a transition whose type and direction follow its
 * flag argument. Every case must also share the same 0.3 second duration, the default timing
 * function and the delegate class name CommUtls.
 */
#include "OtherLibrarys/CommonUtls/LayerAnimation.h"

#include <gtest/gtest.h>

using platform::ui::Transition;
using platform::ui::TransitionSubtype;
using platform::ui::TransitionType;

namespace {

// For vertical pushes, a negative flag such as -3 comes from the top just like 1, while 0 comes
// from the bottom. For horizontal pushes, 1 comes from the left and 0 from the right.
TEST(LayerAnimationTest, TransitionsByFlag) {
    struct Case {
        Transition transition;
        TransitionType type;
        TransitionSubtype subtype;
    } cases[] = {
        {LayerAnimation::creatAnmitionFadeInOrOut(), TransitionType::Fade, TransitionSubtype::None},
        {LayerAnimation::creatAnmitionFrom(1), TransitionType::Push, TransitionSubtype::FromTop},
        {LayerAnimation::creatAnmitionFrom(-3), TransitionType::Push, TransitionSubtype::FromTop},
        {LayerAnimation::creatAnmitionFrom(0), TransitionType::Push, TransitionSubtype::FromBottom},
        {LayerAnimation::creatAnmitionHorizontalFrom(1), TransitionType::Push, TransitionSubtype::FromLeft},
        {LayerAnimation::creatAnmitionHorizontalFrom(0), TransitionType::Push, TransitionSubtype::FromRight},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.transition.type, c.type);
        EXPECT_EQ(c.transition.subtype, c.subtype);
        EXPECT_DOUBLE_EQ(c.transition.duration, 0.3);
        EXPECT_EQ(c.transition.timingFunction, platform::ui::TimingFunction::Default);
        EXPECT_EQ(c.transition.delegateClassName, "CommUtls");
    }
}

}  // namespace
