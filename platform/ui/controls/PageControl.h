#pragma once
// A row of dots, one per page, the current one highlighted. A tap on the left or right half moves one page
// back or forward and sends value-changed.

#include "platform/ui/controls/Control.h"

namespace platform::ui {

class PageControl : public Control {
    PLATFORM_CLASS(PageControl, Control)
public:
    PageControl();
    explicit PageControl(const Rect& frame);

    long numberOfPages() const { return pages_; }
    void setNumberOfPages(long pages);
    long currentPage() const { return current_; }
    void setCurrentPage(long page);
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool hides);
    const Color& pageIndicatorTintColor() const { return dotColor_; }
    void setPageIndicatorTintColor(const Color& color) {
        dotColor_ = color;
        setNeedsDisplay();
    }
    const Color& currentPageIndicatorTintColor() const { return currentColor_; }
    void setCurrentPageIndicatorTintColor(const Color& color) {
        currentColor_ = color;
        setNeedsDisplay();
    }

    Size sizeForNumberOfPages(long pages) const;
    Size sizeThatFits(Size size) const override;
    void endTrackingWithTouch(const Touch* touch, const Event& event) override;
    void draw(Painter& painter, const Rect& bounds) const override;

private:
    void updateVisibility();

    long pages_ = 0;
    long current_ = 0;
    bool hidesForSinglePage_ = false;
    Color dotColor_ = Color::white(1, 0.3);
    Color currentColor_ = Color::white();
};

}  // namespace platform::ui
