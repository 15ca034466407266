/*
 * Converts a touch's current and previous window locations into a given view's coordinates; a null
 * view leaves them in window coordinates.
 */
#include "platform/ui/views/Touch.h"

#include "platform/ui/views/View.h"

namespace platform::ui {

Point Touch::locationInView(const View* view) const {
    return view != nullptr ? view->convertPointFrom(location_, nullptr) : location_;
}

Point Touch::previousLocationInView(const View* view) const {
    return view != nullptr ? view->convertPointFrom(previous_, nullptr) : previous_;
}

}  // namespace platform::ui
