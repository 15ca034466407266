#pragma once
// A range of text in UTF-16 code units (the units every typed-text length and range counts in).

#include <cstddef>

namespace platform::ui {

struct TextRange {
    std::size_t location = 0;
    std::size_t length = 0;
    bool operator==(const TextRange&) const = default;
    std::size_t end() const { return location + length; }
};

}  // namespace platform::ui
