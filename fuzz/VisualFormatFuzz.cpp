// Fuzzes the visual format: any text gives a parsed format or an error, never a crash; a parsed format is
// well formed; the constraints made from it on real views lay out without fault.

#include "platform/ui/views/ConstraintLayout.h"
#include "platform/ui/views/LayoutConstraint.h"
#include "platform/ui/views/View.h"
#include "platform/ui/layout/VisualFormatParser.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform::ui;
    static const std::map<std::string, double> metrics{{"m", 8}, {"margin", 15.5}, {"p", 750}, {"big", 1e300}};
    const std::string text(reinterpret_cast<const char*>(data), size);
    const VisualFormatParseResult result = VisualFormatParser::parse(text, metrics);
    if (!result.ok()) {
        if (result.error.empty() || result.errorPosition > size) std::abort();
        return 0;
    }
    const ParsedVisualFormat& format = *result.format;
    if (format.views.empty() || format.connections.size() + 1 != format.views.size()) std::abort();
    for (const VisualFormatView& view : format.views) {
        if (view.name.empty()) std::abort();
        for (const VisualFormatPredicate& predicate : view.predicates) {
            if (!std::isfinite(predicate.constant) || !(predicate.priority > 0 && predicate.priority <= 1000)) {
                std::abort();
            }
        }
    }

    // Lay the format out on three views (names the format uses beyond these are unknown: no constraints).
    auto root = std::make_shared<View>(Rect{0, 0, 320, 568});
    std::map<std::string, std::shared_ptr<View>> views;
    for (const char* name : {"a", "b", "c"}) {
        auto view = std::make_shared<View>();
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
        views[name] = view;
    }
    std::string error;
    root->addConstraints(LayoutConstraint::constraintsWithVisualFormat(text, 0, metrics, views, &error));
    applyConstraints(*root);
    return 0;
}
