/*
 * Rounds view corners. All three entry points go through one helper that sets clipping, a clear
 * 0.1 border and the radius.
 */
#include "OtherLibrarys/CommonUtls/ViewCorner.h"

using platform::ui::Button;
using platform::ui::Color;
using platform::ui::ImageView;
using platform::ui::View;

namespace {

void round(View& view, double radius) {
    view.setMasksToBounds(true);
    view.setBorderColor(Color::clear());
    view.setBorderWidth(0.1);
    view.setCornerRadius(radius);
}

}  // namespace

void cornerRadius(ImageView& imageView, double radius) { round(imageView, radius); }

void cornerRadius(Button& button, double radius) { round(button, radius); }

void cornerRadiusDefault(View& view) {
    // The button's own version wins for buttons, whatever the caller holds them as.
    if (dynamic_cast<Button*>(&view) != nullptr) {
        round(view, 5);
        return;
    }
    // Reads the current bounds, so a view not yet laid out, with width 0, gets radius 0.
    round(view, view.bounds().width() / 2);
}
