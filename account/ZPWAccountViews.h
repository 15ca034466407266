#pragma once
// Pieces the account screens build alike: the logo centred under the bar over a white panel that holds the
// fields and the check box under it (login, registration), and the two rounded buttons (white with a red title, red with a white one).

#include <memory>
#include <string>

#include "common/ZPWCheckBoxButton.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/LayoutConstraint.h"
#include "platform/ui/views/View.h"

namespace ZPWAccountViews {

// A length given for a 568-point-high screen, scaled to the main screen's actual height.
double scaled(double length);

// Adds the "Loading_photo" logo (its own size, scaled by the screen's height / 568 with `scaleLogo`) 50/568 of
// the screen's height under `top` (where the screen's content starts), and as far under the logo a white panel
// as wide as `root` and `panelHeight` high: an image view without an image that takes touches, so that its
// fields get them.
std::shared_ptr<platform::ui::ImageView> addLogoAndPanel(const std::shared_ptr<platform::ui::View>& root,
                                                         const platform::ui::ViewAttribute& top, bool scaleLogo,
                                                         double panelHeight);

// Adds the check box under `panel` (to `root`): checked at once (telling `delegate`), `title` in grey in the
// system font of 10/568 of the screen's height, `width` wide and 35 in from the panel's left.
std::shared_ptr<ZPWCheckBoxButton> addCheckBox(const std::shared_ptr<platform::ui::View>& root,
                                               const std::shared_ptr<platform::ui::View>& panel,
                                               const std::shared_ptr<ZPWCheckBoxButtonDelegate>& delegate,
                                               const std::string& title, double width);

// A custom button: white, the title in "#ee5f50", corners of radius 4 that clip.
std::shared_ptr<platform::ui::Button> makeWhiteButton(const std::string& title);
// A custom button: background "#ee5f50", the title in white, corners of radius 4 that clip.
std::shared_ptr<platform::ui::Button> makeRedButton(const std::string& title);

}  // namespace ZPWAccountViews
