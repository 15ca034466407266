#pragma once
// A column of views pinned by constraints, as a long page has them: each 10 from the root's sides, 4 below the one
// above (the first 4 below the root's top), 20 high. The layout tests and the layout benchmark build it.

#include "platform/ui/views/ConstraintMaker.h"
#include "platform/ui/views/LayoutConstraint.h"
#include "platform/ui/views/View.h"

#include <memory>
#include <vector>

namespace platform::ui::testing {

// Adds `count` such views to `root`; returns their height constraints, top to bottom.
inline std::vector<std::shared_ptr<LayoutConstraint>> addPinnedColumn(const std::shared_ptr<View>& root, int count) {
    std::vector<std::shared_ptr<LayoutConstraint>> heights;
    std::shared_ptr<View> above;
    for (int i = 0; i < count; ++i) {
        auto view = std::make_shared<View>();
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
        view->makeConstraints([&](ConstraintMaker& make) {
            if (above)
                make.top().equalTo(ViewAttribute::bottom(above)).offset(4);
            else
                make.top().equalTo(root).offset(4);
            make.left().right().equalTo(root).inset(10);
        });
        heights.push_back(view->makeConstraints([&](ConstraintMaker& make) { make.height().equalTo(20); })[0]);
        above = view;
    }
    return heights;
}

}  // namespace platform::ui::testing
