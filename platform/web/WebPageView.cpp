#include "platform/web/WebPageView.h"

#include "platform/web/HtmlDocument.h"
#include "platform/ui/graphics/Painter.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"

namespace platform::ui {

WebPageView::WebPageView() { setUserInteractionEnabled(true); }

std::shared_ptr<WebPageView> WebPageView::create() {
    auto view = std::make_shared<WebPageView>();
    std::weak_ptr<WebPageView> weakSelf = view;
    auto tap = std::make_shared<TapGestureRecognizer>([weakSelf](GestureRecognizer& recognizer) {
        auto self = weakSelf.lock();
        if (!self || recognizer.state() != GestureRecognizerState::Ended || !self->tapHandler_) return;
        const Point p = recognizer.locationInView(self.get());
        self->tapHandler_(Point{p.x / self->scale_, p.y / self->scale_});
    });
    // Touches still reach the page's scroll view: a drag is never taken for a tap.
    tap->setCancelsTouchesInView(false);
    view->addGestureRecognizer(tap);
    return view;
}

void WebPageView::draw(Painter& painter, const Rect& bounds) const {
    if (!document_) return;
    // Only the part of the page that shows: the superview's visible bounds in this view's coordinates.
    Rect visible = bounds;
    if (auto parent = superview()) {
        const Rect shown = parent->bounds().offsetBy(-frame().x(), -frame().y());
        visible = visible.intersection(shown);
    }
    if (visible.isEmpty()) return;
    painter.save();
    painter.scale(scale_, scale_);
    document_->draw(painter, Rect(visible.x() / scale_, visible.y() / scale_, visible.width() / scale_,
                                  visible.height() / scale_));
    painter.restore();
}

}  // namespace platform::ui
