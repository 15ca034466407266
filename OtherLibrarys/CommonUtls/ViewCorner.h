#pragma once
// Corner rounding of the group circle: each clips the view to its bounds, clears the border colour, sets a
// border width of 0.1 and the corner radius.

#include "platform/ui/controls/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/View.h"

// Image view: the given radius.
void cornerRadius(platform::ui::ImageView& imageView, double radius);
// Button: the given radius.
void cornerRadius(platform::ui::Button& button, double radius);
// A view: half its current width (a circle for a square view); a button: 5.
void cornerRadiusDefault(platform::ui::View& view);
