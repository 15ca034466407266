#pragma once
// Turns a visual format ("H:|-0-[_titleLabel]-0-|") into layout constraints between the named views:
// spacings become edge-to-edge constraints (8 points standard between views, 20 to the superview's edge,
// 0 when flush), view predicates constrain the width (H:) or height (V:), and the alignment options align
// every view of the format on an attribute across its axis.

#include "platform/ui/views/LayoutConstraint.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {

class VisualFormat {
public:
    // Nothing on failure, with the reason in `error` when given (see LayoutConstraint::constraintsWithVisualFormat).
    static std::vector<std::shared_ptr<LayoutConstraint>> constraints(
        const std::string& format, unsigned options, const std::map<std::string, double>& metrics,
        const std::map<std::string, std::shared_ptr<View>>& views, std::string* error = nullptr);
};

}  // namespace platform::ui
