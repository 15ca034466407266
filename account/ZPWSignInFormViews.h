#pragma once
// The pieces the login and registration screens build alike: the logo centred under the bar over a white panel
// that holds the fields, and the rounded white button with a red title.

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/View.h"

namespace ZPWSignInFormViews {

// Adds the "Loading_photo" logo (its own size, scaled by the screen's height / 568 with `scaleLogo`) 50/568 of
// the screen's height under `top` (where the screen's content starts), and as far under the logo a white panel
// as wide as `root` and `panelHeight` high: an image view without an image that takes touches, so that its
// fields get them.
std::shared_ptr<platform::ui::ImageView> addLogoAndPanel(const std::shared_ptr<platform::ui::View>& root,
                                                         const platform::ui::ViewAttribute& top, bool scaleLogo,
                                                         double panelHeight);

// A custom button: white, the title in "#ee5f50", corners of radius 4 that clip.
std::shared_ptr<platform::ui::Button> makeWhiteButton(const std::string& title);

}  // namespace ZPWSignInFormViews
