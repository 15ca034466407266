/*
 * Builds the pieces the account screens share. Each builder creates views, adds them to the given
 * root and constrains them. addCheckBox needs the panel returned by addLogoAndPanel because it
 * hangs below it. Lengths are scaled against a 568-point reference height through scaled.
 */
#include "account/ZPWAccountViews.h"

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "platform/ui/views/ConstraintMaker.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/text/Font.h"

using namespace platform::ui;

namespace ZPWAccountViews {

// Example: on a 667-point-high screen, scaled(50) = 667 × 50 / 568 ≈ 58.7; on a 568-point screen
// lengths stay as given.
double scaled(double length) { return Screen::main().bounds().height() * length / 568.0; }

std::shared_ptr<ImageView> addLogoAndPanel(const std::shared_ptr<View>& root, const ViewAttribute& top, bool scaleLogo,
                                           double panelHeight) {
    const Rect screen = Screen::main().bounds();
    const double gap = scaled(50);

    auto logo = std::make_shared<ImageView>();
    auto image = Image::named("Loading_photo");
    logo->setImage(image);
    // A missing image leaves the logo 0 by 0, so the panel then sits two gaps under `top`.
    const Size own = image ? image->size() : Size{0, 0};
    // Both sides are scaled by the same factor, so the logo keeps its proportions.
    const Size shown = scaleLogo ? Size{own.width * screen.height() / 568.0, own.height * screen.height() / 568.0} : own;
    root->addSubview(logo);
    logo->makeConstraints([&](ConstraintMaker& make) {
        make.width().equalTo(shown.width);
        make.height().equalTo(shown.height);
        make.left().equalTo(ViewAttribute::left(root)).offset((screen.width() - own.width) / 2);
        make.top().equalTo(top).offset(gap);
    });

    auto panel = std::make_shared<ImageView>();
    panel->setUserInteractionEnabled(true);
    panel->setBackgroundColor(Color::white());
    root->addSubview(panel);
    panel->makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(ViewAttribute::left(root));
        make.right().equalTo(ViewAttribute::right(root));
        make.top().equalTo(ViewAttribute::bottom(logo)).offset(gap);
        // The height comes from the caller; the width comes from the left and right pins.
        make.height().equalTo(panelHeight);
    });
    return panel;
}

std::shared_ptr<ZPWCheckBoxButton> addCheckBox(const std::shared_ptr<View>& root, const std::shared_ptr<View>& panel,
                                               const std::shared_ptr<ZPWCheckBoxButtonDelegate>& delegate,
                                               const std::string& title, double width) {
    auto checkBox =
        ZPWCheckBoxButton::initWithDelegate(delegate, Image::named("icon_450"), Image::named("login_checkbox"));
    // Checked before it is added, so the box starts selected on every screen that builds it.
    checkBox->setChecked(true);
    checkBox->setTitle(title, ControlStateNormal);
    checkBox->setTitleColor(CommUtls::colorWithHexString("#666666"), ControlStateNormal);
    checkBox->titleLabel()->setFont(Font::systemFont(scaled(10)));
    root->addSubview(checkBox);
    checkBox->makeConstraints([&](ConstraintMaker& make) {
        // The top gap and the height scale with the screen; the left inset of 35 does not.
        make.top().equalTo(ViewAttribute::bottom(panel)).offset(scaled(12.25));
        make.left().equalTo(ViewAttribute::left(panel)).offset(35);
        make.width().equalTo(width);
        make.height().equalTo(scaled(10));
    });
    return checkBox;
}

std::shared_ptr<Button> makeWhiteButton(const std::string& title) {
    auto button = Button::buttonWithType(ButtonType::Custom);
    button->setBackgroundColor(Color::white());
    button->setTitle(title, ControlStateNormal);
    button->setTitleColor(CommUtls::colorWithHexString("#ee5f50"), ControlStateNormal);
    // Radius 4 with clipping rounds the background as well as the border.
    button->setCornerRadius(4);
    button->setMasksToBounds(true);
    return button;
}

std::shared_ptr<Button> makeRedButton(const std::string& title) {
    auto button = Button::buttonWithType(ButtonType::Custom);
    button->setBackgroundColor(CommUtls::colorWithHexString("#ee5f50"));
    button->setTitle(title, ControlStateNormal);
    button->setTitleColor(Color::white(), ControlStateNormal);
    button->setCornerRadius(4);
    button->setMasksToBounds(true);
    return button;
}

}  // namespace ZPWAccountViews
