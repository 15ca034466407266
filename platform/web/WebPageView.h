#pragma once
// The content of a web view's scroll view: draws its page at a scale (the page's origin at the view's), only the
// part that shows in its superview, and reports taps in page points.

#include "platform/ui/views/View.h"

#include <functional>
#include <memory>

namespace platform::ui {

class HtmlDocument;

class WebPageView : public View {
    PLATFORM_CLASS(WebPageView, View)
public:
    // A page view with its tap recogniser attached.
    static std::shared_ptr<WebPageView> create();
    WebPageView();

    void setDocument(std::shared_ptr<HtmlDocument> document) {
        document_ = std::move(document);
        setNeedsDisplay();
    }
    const std::shared_ptr<HtmlDocument>& document() const { return document_; }
    // Points of this view per page point.
    double scale() const { return scale_; }
    void setScale(double scale) {
        scale_ = scale > 0 ? scale : 1;
        setNeedsDisplay();
    }
    // Runs with the tapped point in page points.
    void setTapHandler(std::function<void(Point)> handler) { tapHandler_ = std::move(handler); }

    void draw(Painter& painter, const Rect& bounds) const override;

private:
    std::shared_ptr<HtmlDocument> document_;
    double scale_ = 1;
    std::function<void(Point)> tapHandler_;
};

}  // namespace platform::ui
