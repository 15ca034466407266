#pragma once
// One web page in the HTML engine: parsed (its nesting bounded first), laid out at a width and drawn through a
// Painter. Coordinates are page points: one CSS pixel is one point, as on the phone.

#include "platform/ui/geometry/Geometry.h"
#include "platform/web/HtmlContainer.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

class Image;
class Painter;

class HtmlDocument {
public:
    // Tables nested deeper than this show their innermost cells empty: the engine lays every level of nested
    // tables out several times over, so the cost grows exponentially with the depth.
    static constexpr int kMaxTableDepth = 6;

    // Parses `html`; relative addresses resolve against `baseURL`. `styleSheets` answers the style sheets the
    // page links, by resolved address (those not answered are listed by missingStyleSheets()).
    HtmlDocument(const std::string& html, const std::string& baseURL,
                 std::map<std::string, std::string> styleSheets = {});
    ~HtmlDocument();
    HtmlDocument(const HtmlDocument&) = delete;
    HtmlDocument& operator=(const HtmlDocument&) = delete;

    const std::string& title() const { return container_->caption(); }
    const std::string& baseURL() const { return container_->baseURL(); }
    // Whether the nesting or element limits cut the page.
    bool wasLimited() const { return limited_; }

    const std::vector<std::string>& missingStyleSheets() const { return container_->missingStyleSheets(); }
    const std::vector<std::string>& imageURLs() const { return container_->imageURLs(); }
    // A picture arrived: the page needs laying out again.
    void setImage(const std::string& url, std::shared_ptr<const Image> image);

    // Lays the page out for a viewport of `width` x `height` points; returns the size of the laid-out page
    // (wider than `width` when its content does not fit).
    Size layout(double width, double height);
    Size size() const { return size_; }

    // Draws the part of the page inside `clip` (page points) with the page's origin at the painter's origin.
    void draw(Painter& painter, const Rect& clip);

    // The resolved address of the link under a page point.
    std::optional<std::string> linkAt(Point point) const;
    // Border boxes (page points) of the elements a CSS selector matches, in document order.
    std::vector<Rect> boxesOf(const std::string& selector) const;

private:
    // Empties the cells of tables nested deeper than kMaxTableDepth; returns whether any was.
    bool boundTables();

    std::unique_ptr<HtmlContainer> container_;
    std::shared_ptr<litehtml::document> document_;
    Size size_{0, 0};
    bool limited_ = false;
};

}  // namespace platform::ui
