#include "platform/ui/views/DisplayMarks.h"

#include "platform/foundation/Environment.h"
#include "platform/ui/views/View.h"

#include <algorithm>

namespace platform::ui {

DisplayMarks& DisplayMarks::shared() { return Environment::current().get<DisplayMarks>(); }

DisplayMarks* DisplayMarks::unlessEnding() { return Environment::current().getUnlessEnding<DisplayMarks>(); }

DisplayMarks::Activity& DisplayMarks::Activity::operator=(Activity&& other) noexcept {
    if (this != &other) {
        end();
        count_ = std::exchange(other.count_, {});
    }
    return *this;
}

void DisplayMarks::Activity::end() {
    if (auto count = count_.lock()) --*count;
    count_.reset();
}

DisplayMarks::Activity DisplayMarks::beginActivity() {
    ++*activities_;
    mark();
    return Activity(activities_);
}

void DisplayMarks::addMovingView(const std::shared_ptr<View>& view) {
    if (!view) return;
    removeMovingView(view.get());
    movingViews_.push_back(view);
    mark();
}

void DisplayMarks::removeMovingView(const View* view) {
    std::erase_if(movingViews_, [view](const std::weak_ptr<View>& w) {
        const auto v = w.lock();
        return !v || v.get() == view;
    });
}

namespace {

bool isShown(const View& view) {
    const View* v = &view;
    for (; v->superviewPointer() != nullptr; v = v->superviewPointer())
        if (v->isHidden() || v->alpha() <= 0.01) return false;
    return view.window() != nullptr && !v->isHidden();
}

}  // namespace

bool DisplayMarks::isActive() {
    if (*activities_ > 0) return true;
    std::erase_if(movingViews_, [](const std::weak_ptr<View>& w) { return w.expired(); });
    return std::any_of(movingViews_.begin(), movingViews_.end(), [](const std::weak_ptr<View>& w) {
        const auto v = w.lock();
        return v && isShown(*v);
    });
}

}  // namespace platform::ui
