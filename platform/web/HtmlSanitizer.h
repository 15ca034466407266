#pragma once
// Bounds what a page can ask of the HTML engine before it is parsed. The engine builds, styles and lays out its
// element tree recursively, so a hostile page nested thousands deep would exhaust the stack: start tags that
// would nest deeper than the limit, and every start tag past the element limit, are left out (their text stays).
// The scan follows the parser's rules closely enough that its count of open elements never falls below the
// parser's by more than the few elements the parser adds on its own (html, body, table sections).

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::ui {

class HtmlSanitizer {
public:
    static constexpr std::size_t kMaxDepth = 96;
    static constexpr std::size_t kMaxElements = 12000;

    struct Result {
        std::string html;
        bool depthLimited = false;     // some start tags nested too deep were left out
        bool elementsLimited = false;  // the element limit was reached
    };

    static Result limit(std::string_view html, std::size_t maxDepth = kMaxDepth,
                        std::size_t maxElements = kMaxElements);
};

}  // namespace platform::ui
