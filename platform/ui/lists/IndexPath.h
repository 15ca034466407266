#pragma once
// Position of a row in a table: section and row, ordered section first.

#include <compare>
#include <cstddef>
#include <functional>
#include <string>

namespace platform::ui {

struct IndexPath {
    long section = 0;
    long row = 0;

    static IndexPath forRow(long row, long section) { return IndexPath{section, row}; }

    auto operator<=>(const IndexPath&) const = default;
    bool operator==(const IndexPath&) const = default;

    // "[section, row]", for messages and test output.
    std::string description() const;
};

}  // namespace platform::ui

template <>
struct std::hash<platform::ui::IndexPath> {
    std::size_t operator()(const platform::ui::IndexPath& p) const noexcept {
        return std::hash<long>()(p.section) * 1000003u ^ std::hash<long>()(p.row);
    }
};
