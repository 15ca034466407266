/*
 * Wraps one engine document and the HtmlContainer it calls back into. The constructor bounds the
 * markup with HtmlSanitizer, parses it against one shared engine context that carries the
 * user-agent style sheet, then empties the cells of tables nested too deep. layout() passes the
 * viewport to the container, renders at a width and caches the resulting size. draw() lends the
 * painter to the container for the length of one engine draw. linkAt() and boxesOf() query the
 * rendered tree, so the positions they report come from the last layout(). A null document_ is
 * treated as an empty page throughout.
 */
#include "platform/web/HtmlDocument.h"

#include "platform/foundation/Log.h"
#include "platform/web/HtmlSanitizer.h"
#include "platform/ui/graphics/Painter.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace platform::ui {

namespace {

// The web view's own style sheet: what every page starts from before its own styles.
constexpr const char* kUserAgentStyle = R"css(
html { display: block; }
head, script, style, title, meta, link, base, template, noscript, iframe, object, embed, param, video, audio,
canvas, svg, math, datalist, input[type="hidden"] { display: none; }
body { display: block; margin: 8px; line-height: 1.4; }
address, article, aside, blockquote, center, dd, details, dialog, dir, div, dl, dt, fieldset, figcaption, figure,
footer, form, h1, h2, h3, h4, h5, h6, header, hgroup, hr, main, menu, nav, ol, p, pre, section, summary, ul,
legend, optgroup { display: block; }
li { display: list-item; }
ul, menu, dir { list-style-type: disc; margin-top: 1em; margin-bottom: 1em; padding-left: 40px; }
ol { list-style-type: decimal; margin-top: 1em; margin-bottom: 1em; padding-left: 40px; }
ul ul, ol ul { list-style-type: circle; margin-top: 0; margin-bottom: 0; }
ol ol, ul ol { margin-top: 0; margin-bottom: 0; }
p, dl, blockquote, figure, pre { margin-top: 1em; margin-bottom: 1em; }
blockquote, figure { margin-left: 40px; margin-right: 40px; }
dd { margin-left: 40px; }
h1 { font-size: 2em; margin-top: 0.67em; margin-bottom: 0.67em; font-weight: bold; }
h2 { font-size: 1.5em; margin-top: 0.83em; margin-bottom: 0.83em; font-weight: bold; }
h3 { font-size: 1.17em; margin-top: 1em; margin-bottom: 1em; font-weight: bold; }
h4 { margin-top: 1.33em; margin-bottom: 1.33em; font-weight: bold; }
h5 { font-size: 0.83em; margin-top: 1.67em; margin-bottom: 1.67em; font-weight: bold; }
h6 { font-size: 0.67em; margin-top: 2.33em; margin-bottom: 2.33em; font-weight: bold; }
b, strong, th, dt { font-weight: bold; }
i, em, cite, var, dfn, address { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
small { font-size: 0.83em; }
big { font-size: 1.17em; }
sub { vertical-align: sub; font-size: 0.83em; }
sup { vertical-align: super; font-size: 0.83em; }
pre, xmp, plaintext, listing { white-space: pre; }
center { text-align: center; }
a[href] { color: #0000ee; text-decoration: underline; cursor: pointer; }
hr { border-style: solid; border-width: 1px; border-color: #c0c0c0; margin-top: 0.5em; margin-bottom: 0.5em; }
img { display: inline-block; }
br { display: block; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
caption { display: table-caption; text-align: center; }
thead { display: table-header-group; vertical-align: middle; }
tbody { display: table-row-group; vertical-align: middle; }
tfoot { display: table-footer-group; vertical-align: middle; }
col { display: table-column; }
colgroup { display: table-column-group; }
tr { display: table-row; vertical-align: inherit; }
td, th { display: table-cell; vertical-align: inherit; padding: 1px; }
th { text-align: center; }
table[border] td, table[border] th { border: 1px solid #808080; }
table[border] { border: 1px solid #808080; }
input, button, select, textarea { display: inline-block; }
)css";

// Every document shares this context. A function-local static is initialised once, even when the
// first calls race, so the master style sheet is parsed a single time for the whole process.
litehtml::context& engineContext() {
    static litehtml::context context = [] {
        litehtml::context made;
        made.load_master_stylesheet(kUserAgentStyle);
        return made;
    }();
    return context;
}

// Converts points to whole engine pixels, rounding half away from zero and clamping to 1..100000:
// 320.5 gives 321, 0 or a negative width gives 1, and NaN or infinity gives 1 before lround can
// see them.
int toEngine(double points) {
    if (!std::isfinite(points)) return 1;
    return static_cast<int>(std::clamp(std::lround(points), 1L, 100000L));
}

}  // namespace

// container_ is built in the initialiser list because parsing below already calls back into it
// through container_.get().
HtmlDocument::HtmlDocument(const std::string& html, const std::string& baseURL,
                           std::map<std::string, std::string> styleSheets)
    : container_(std::make_unique<HtmlContainer>(baseURL, std::move(styleSheets))) {
    // The markup is bounded before the engine sees it, since the engine's recursive build would
    // otherwise follow whatever nesting the page has.
    HtmlSanitizer::Result bounded = HtmlSanitizer::limit(html);
    if (bounded.depthLimited)
        platform::Log::write("WebView: elements nested deeper than " + std::to_string(HtmlSanitizer::kMaxDepth) +
                             " are laid out flat");
    if (bounded.elementsLimited)
        platform::Log::write("WebView: the page has more than " + std::to_string(HtmlSanitizer::kMaxElements) +
                             " elements; later ones are shown as plain text");
    // The sanitizer limits are folded in first, and a table cut below can only set the flag, never
    // clear it.
    limited_ = bounded.depthLimited || bounded.elementsLimited;
    // Any null result here is handled by the null checks on document_ in the methods below.
    document_ = litehtml::document::createFromUTF8(bounded.html.c_str(), container_.get(), &engineContext());
    // This runs on the parsed tree rather than in the sanitizer because tables are counted by
    // their display value, which style can give any element.
    if (boundTables()) {
        platform::Log::write("WebView: tables nested deeper than " + std::to_string(kMaxTableDepth) +
                             " are shown empty");
        limited_ = true;
    }
}

// Walks the whole tree with an explicit stack, so deep pages cannot overflow the native stack here
// either.
bool HtmlDocument::boundTables() {
    if (!document_ || !document_->root()) return false;
    bool emptied = false;
    // Depth first without recursion; `tables` counts the table boxes around an element (tags or style alike).
    std::vector<std::pair<litehtml::element::ptr, int>> pending{{document_->root(), 0}};
    while (!pending.empty()) {
        // The pair is copied out before pop_back, because back() refers to storage that the pop
        // and the pushes below release or move.
        auto [element, tables] = pending.back();
        pending.pop_back();
        const litehtml::style_display display = element->get_display();
        // The count includes the element itself, so a table's own cells see it. For example, a
        // cell of the seventh nested table sees 7, which is more than 6, and is emptied.
        if (display == litehtml::display_table || display == litehtml::display_inline_table) ++tables;
        // A cell past the limit is not descended into, so tables nested inside it are never
        // visited, and its whole subtree is dropped at once.
        if (display == litehtml::display_table_cell && tables > kMaxTableDepth) {
            // Cells that are already empty are skipped, so the result reports only real removals
            // and no log line appears for them.
            if (element->get_children_count() > 0) {
                element->clearRecursive();
                emptied = true;
            }
            continue;
        }
        // Children are pushed with the current count, so siblings do not affect each other's
        // depth. They are popped in reverse order, which does not change the outcome.
        for (std::size_t i = 0; i < element->get_children_count(); ++i) {
            pending.emplace_back(element->get_child(static_cast<int>(i)), tables);
        }
    }
    return emptied;
}

HtmlDocument::~HtmlDocument() {
    // The document calls back into the container while it goes.
    document_.reset();
}

void HtmlDocument::setImage(const std::string& url, std::shared_ptr<const Image> image) {
    container_->setImage(url, std::move(image));
}

// media_changed() runs before render() so that media queries are re-evaluated against the viewport
// just set. The returned size is also cached for size().
Size HtmlDocument::layout(double width, double height) {
    if (!document_) return size_ = Size{0, 0};
    const int w = toEngine(width);
    container_->setViewport(w, toEngine(height));
    document_->media_changed();
    document_->render(w);
    // Engine sizes are ints that are clamped at zero before conversion, so the cached size is
    // never negative.
    size_ = Size{static_cast<double>(std::max(document_->width(), 0)),
                 static_cast<double>(std::max(document_->height(), 0))};
    return size_;
}

void HtmlDocument::draw(Painter& painter, const Rect& clip) {
    if (!document_) return;
    // Clamps to a quarter of the int range so that sums of a position and a size inside the engine
    // stay within int.
    auto bound = [](double v) { return static_cast<int>(std::clamp(v, double(INT_MIN / 4), double(INT_MAX / 4))); };
    // The origin is floored and the size is ceiled plus one, so every partly covered pixel is
    // inside the area. A clip at x 10.5 with width 20.2 becomes x 10 with width 22, reaching 32,
    // past 30.7.
    const litehtml::position area(bound(std::floor(clip.x())), bound(std::floor(clip.y())),
                                  bound(std::ceil(clip.width()) + 1), bound(std::ceil(clip.height()) + 1));
    // Painter state that the container changes while drawing is undone by the matching restore().
    painter.save();
    // The container holds the painter only between beginDrawing and endDrawing, so engine draw
    // callbacks must happen inside this bracket.
    container_->beginDrawing(painter);
    document_->draw(0, 0, 0, &area);
    container_->endDrawing();
    painter.restore();
}

// Finds the deepest element under the floored point, then walks up through its ancestors. The
// first a element with a non-empty href wins, so text in a span inside a link still yields the
// link. The href is resolved by the container against the page's base.
std::optional<std::string> HtmlDocument::linkAt(Point point) const {
    if (!document_ || !document_->root()) return std::nullopt;
    const int x = static_cast<int>(std::floor(point.x));
    const int y = static_cast<int>(std::floor(point.y));
    for (auto element = document_->root()->get_element_by_point(x, y, x, y); element; element = element->parent()) {
        const char* tag = element->get_tagName();
        const char* href = element->get_attr("href");
        if (tag && std::string_view(tag) == "a" && href && *href) return container_->resolve(href);
    }
    return std::nullopt;
}

// The placement is widened by padding and border on each side. A content box at x 50, width 100,
// with 4 points of padding and a 1-point border gives x 45, width 110.
std::vector<Rect> HtmlDocument::boxesOf(const std::string& selector) const {
    std::vector<Rect> boxes;
    if (!document_ || !document_->root()) return boxes;
    for (const auto& element : document_->root()->select_all(selector)) {
        const litehtml::position p = element->get_placement();
        boxes.emplace_back(p.x - element->padding_left() - element->border_left(),
                           p.y - element->padding_top() - element->border_top(),
                           p.width + element->padding_left() + element->padding_right() + element->border_left() +
                               element->border_right(),
                           p.height + element->padding_top() + element->padding_bottom() + element->border_top() +
                               element->border_bottom());
    }
    return boxes;
}

}  // namespace platform::ui
