/*
 * Builds the bracketed section-and-row text used in messages and test output.
 */
#include "platform/ui/lists/IndexPath.h"

namespace platform::ui {

std::string IndexPath::description() const {
    return "[" + std::to_string(section) + ", " + std::to_string(row) + "]";
}

}  // namespace platform::ui
