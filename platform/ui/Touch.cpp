#include "platform/ui/Touch.h"

#include "platform/ui/View.h"

namespace platform::ui {

Point Touch::locationInView(const View* view) const {
    return view != nullptr ? view->convertPointFrom(location_, nullptr) : location_;
}

Point Touch::previousLocationInView(const View* view) const {
    return view != nullptr ? view->convertPointFrom(previous_, nullptr) : previous_;
}

}  // namespace platform::ui
