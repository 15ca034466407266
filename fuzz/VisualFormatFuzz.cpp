// Fuzzes the visual format parser: any text gives a parsed format or an error, never a crash, and a
// parsed format is well formed.

#include "platform/ui/layout/VisualFormatParser.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform::ui;
    static const std::map<std::string, double> metrics{{"m", 8}, {"margin", 15.5}, {"p", 750}, {"big", 1e300}};
    const std::string_view text(reinterpret_cast<const char*>(data), size);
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
    return 0;
}
