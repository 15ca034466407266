/*
 * Serves the HTML engine as its document container. It creates fonts, measures and draws text with
 * them, and draws backgrounds, borders, clips and list markers through a Painter. Fonts live in
 * `fonts_`, and the engine holds handles equal to index + 1; each font caches its text widths and
 * text layouts. Pictures and imported style sheets are not fetched here: load_image and import_css
 * record the resolved addresses they still need, and the owner supplies the content through
 * setImage or the constructor's sheet map for a later pass. Drawing calls do nothing outside a
 * beginDrawing/endDrawing pair, and the clip saves they make are counted so that endDrawing can
 * undo any left open.
 */
#include "platform/web/HtmlContainer.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"
#include "platform/ui/graphics/Path.h"
#include "platform/web/URLResolver.h"
#include "platform/ui/text/TextMeasure.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

namespace platform::ui {

namespace {

// Sizes a page may give its text, in points.
constexpr int kMinFontSize = 1;
// Sizes the engine asks for are clamped into this range before a font is made.
constexpr int kMaxFontSize = 400;
// Word layouts kept per font before the cache starts over.
constexpr std::size_t kMaxCachedLayouts = 4096;
// Tiles of a repeated background drawn at most, per box.
constexpr int kMaxTiles = 4096;
// The extent a clip that is open on one axis reaches.
constexpr double kOpenClip = 1e7;

// The engine's alpha runs 0 to 255; Color takes it as a fraction from 0 to 1.
Color colorOf(const litehtml::web_color& c) {
    return Color::fromRGB255(c.red, c.green, c.blue, c.alpha / 255.0);
}

Rect rectOf(const litehtml::position& p) { return Rect(p.x, p.y, p.width, p.height); }

bool visible(const litehtml::web_color& c) { return c.alpha > 0; }

// The address an "@import" names, whichever way the sheet wrote it: the engine takes url(...) apart only in some
// forms and hands a string over with its quotes, so url(x), url("x"), url('x'), "x" and 'x' all come to x here.
std::string importedAddress(std::string_view written) {
    // Trims CSS whitespace from both ends. An all-whitespace input gives an empty view, so the
    // caller skips it.
    const auto trim = [](std::string_view v) {
        constexpr std::string_view kSpace = " \t\n\r\f";
        const auto first = v.find_first_not_of(kSpace);
        if (first == std::string_view::npos) return std::string_view();
        return v.substr(first, v.find_last_not_of(kSpace) - first + 1);
    };
    std::string_view v = trim(written);
    // Matches "url(" in any letter case and needs a closing ')'. For example, ` URL( "a.css" ) `
    // trims to `URL( "a.css" )`, the inner part trims to `"a.css"`, and the next step strips the
    // quotes to leave a.css.
    if (v.size() >= 5 && platform::Text::lowercase(v.substr(0, 4)) == "url(" && v.back() == ')')
        v = trim(v.substr(4, v.size() - 5));
    // Quotes are removed only when the first and last characters are the same quote mark.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

// Compares all four channels, alpha included.
bool same(const litehtml::web_color& a, const litehtml::web_color& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

// Whether the code point stands alone as a word: ideographs, kana, hangul and CJK punctuation wrap between any
// two of them.
bool standsAlone(char32_t c) {
    // Inclusive code point ranges; a code point in any of them becomes a word of its own in
    // split_text.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Punctuation no line may begin with: it stays with the word before it.
bool closesPunctuation(char32_t c) {
    // Searched by linear scan; the table is built once because it is static.
    static constexpr std::u32string_view closing = U",.;:!?)]}%\u2019\u201D\u2026\u3001\u3002\u3009\u300B\u300D\u300F"
                                                  U"\u3011\u3015\uFF01\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF3D\uFF5D";
    return closing.find(c) != std::u32string_view::npos;
}

// Punctuation no line may end with: it stays with the word after it.
bool opensPunctuation(char32_t c) {
    static constexpr std::u32string_view opening = U"([{\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\uFF08\uFF3B\uFF5B";
    return opening.find(c) != std::u32string_view::npos;
}

// Decodes one UTF-8 sequence at `i` (advancing it); invalid bytes come out as themselves, one at a time.
char32_t nextCodePoint(const std::string& s, std::size_t& i) {
    // The lead byte fixes the sequence length (0xxxxxxx gives 1, 110xxxxx gives 2, 1110xxxx gives
    // 3, 11110xxx gives 4). Any other lead byte counts as a one-byte sequence.
    const auto c = static_cast<unsigned char>(s[i]);
    int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence that would run past the end of the string is cut to the lead byte alone.
    if (i + static_cast<std::size_t>(length) > s.size()) length = 1;
    char32_t cp = length == 1 ? c : length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < length; ++k) {
        const auto cont = static_cast<unsigned char>(s[i + k]);
        // If any following byte is not a continuation byte (10xxxxxx), only the lead byte is used
        // and `i` moves on by one. The next call then reads the remaining bytes one at a time.
        if ((cont & 0xC0) != 0x80) {
            length = 1;
            cp = c;
            break;
        }
        cp = (cp << 6) | (cont & 0x3F);
    }
    i += static_cast<std::size_t>(length);
    return cp;
}

}  // namespace

HtmlContainer::HtmlContainer(std::string baseURL, std::map<std::string, std::string> styleSheets)
    : baseURL_(std::move(baseURL)), styleSheets_(std::move(styleSheets)) {}

HtmlContainer::~HtmlContainer() = default;

// A non-empty `base` is first resolved against the page's address, and `reference` is then
// resolved against the result. An empty `base` means the page's own address.
std::string HtmlContainer::resolve(const std::string& reference, const std::string& base) const {
    return URLResolver::resolve(base.empty() ? baseURL_ : URLResolver::resolve(baseURL_, base), reference);
}

void HtmlContainer::setImage(const std::string& url, std::shared_ptr<const Image> image) {
    // Replaces any picture already stored for the same address.
    images_[url] = std::move(image);
}

std::shared_ptr<const Image> HtmlContainer::image(const std::string& url) const {
    const auto it = images_.find(url);
    // Null until the owner has supplied the picture through setImage.
    return it == images_.end() ? nullptr : it->second;
}

void HtmlContainer::setViewport(int width, int height) {
    // Each side is at least 1, even when zero or a negative size is passed.
    viewportWidth_ = std::max(1, width);
    viewportHeight_ = std::max(1, height);
}

void HtmlContainer::beginDrawing(Painter& painter) {
    painter_ = &painter;
    // Clip depth starts over for each drawing pass, so only this pass's clips are undone at its
    // end.
    clipDepth_ = 0;
}

void HtmlContainer::endDrawing() {
    if (painter_) {
        // Restores one saved state for each clip the engine set but never removed, leaving the
        // painter as beginDrawing found it.
        for (; clipDepth_ > 0; --clipDepth_) painter_->restore();
    }
    painter_ = nullptr;
}

HtmlContainer::FontEntry* HtmlContainer::font(litehtml::uint_ptr handle) {
    // Handles are index + 1, so 0 means no font. Handle 0, a handle out of range, or the handle of
    // a deleted font all give null.
    if (handle == 0 || handle > fonts_.size()) return nullptr;
    return fonts_[handle - 1].get();
}

// The face name is ignored. A weight of 600 or more picks the bold face, and the size is clamped
// to 1–400 points. The metrics given back are rounded up to whole pixels, and the x-height is
// taken as half the point size.
litehtml::uint_ptr HtmlContainer::create_font(const litehtml::tchar_t*, int size, int weight, litehtml::font_style style,
                                              unsigned int decoration, litehtml::font_metrics* fm) {
    // Every text is drawn in the platform's one family (italic slanted from its upright face).
    const int points = std::clamp(size, kMinFontSize, kMaxFontSize);
    auto entry = std::make_unique<FontEntry>();
    entry->font = weight >= 600 ? Font::boldSystemFont(points) : Font::systemFont(points);
    if (style == litehtml::fontStyleItalic) entry->font = entry->font.withItalic();
    entry->decoration = decoration;
    entry->ascent = entry->font.ascender();
    entry->descent = entry->font.descender();
    if (fm) {
        fm->ascent = static_cast<int>(std::ceil(entry->ascent));
        fm->descent = static_cast<int>(std::ceil(entry->descent));
        fm->height = static_cast<int>(std::ceil(entry->font.lineHeight()));
        fm->x_height = static_cast<int>(std::lround(points * 0.5));
        // Asks the engine to hand spaces to draw_text as well when any line decoration is set, so
        // that the line runs unbroken under the spaces.
        fm->draw_spaces = (decoration & (litehtml::font_decoration_underline | litehtml::font_decoration_linethrough |
                                         litehtml::font_decoration_overline)) != 0;
    }
    fonts_.push_back(std::move(entry));
    // The new handle is the new count, so a handle is never reused, even after delete_font.
    return fonts_.size();
}

void HtmlContainer::delete_font(litehtml::uint_ptr hFont) {
    // Empties the slot but keeps it, so the handles of fonts made later still index correctly.
    if (hFont != 0 && hFont <= fonts_.size()) fonts_[hFont - 1].reset();
}

int HtmlContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) {
    FontEntry* entry = font(hFont);
    if (!entry || !text) return 0;
    const std::string key(text);
    if (const auto it = entry->widths.find(key); it != entry->widths.end()) return it->second;
    const double width = TextMeasure::width(key, entry->font);
    // The width is rounded up and capped at 1e8. A non-finite measurement counts as 0, and each
    // result is cached per text for this font.
    const int result = std::isfinite(width) ? static_cast<int>(std::min(std::ceil(width), 1e8)) : 0;
    entry->widths.emplace(key, result);
    return result;
}

const TextLayout& HtmlContainer::layoutOf(FontEntry& entry, const std::string& text) {
    if (const auto it = entry.layouts.find(text); it != entry.layouts.end()) return *it->second;
    // Once the cache holds 4096 layouts it is cleared whole. A reference returned earlier is
    // usable only until that happens, so callers use it straight away.
    if (entry.layouts.size() >= kMaxCachedLayouts) entry.layouts.clear();
    auto layout = std::make_shared<TextLayout>(TextLayout::create(text, entry.font));
    return *entry.layouts.emplace(text, std::move(layout)).first->second;
}

void HtmlContainer::draw_text(litehtml::uint_ptr, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                              litehtml::web_color color, const litehtml::position& pos) {
    FontEntry* entry = font(hFont);
    if (!painter_ || !entry || !text || !visible(color)) return;
    const Color c = colorOf(color);
    // Text sits in a font-high box. A taller box (the engine's numbered list marker gets its whole line box) holds
    // that box in its middle, as the line's half-leading does for the item's text, so both share the baseline.
    const double fontHeight = std::ceil(entry->font.lineHeight());
    // For example, with a line height of 20, a descent of 4 and a box at y 100 with height 30: (30
    // - 20) / 2 = 5, so the baseline is 100 + 5 + 20 - 4 = 121. A box no taller than the font puts
    // the baseline at bottom - descent.
    const double baseline = pos.height > fontHeight
                                ? pos.y + std::ceil((pos.height - fontHeight) / 2) + fontHeight - entry->descent
                                : pos.bottom() - entry->descent;
    // Empty text draws no glyphs but still draws its decorations.
    if (*text != '\0') {
        const TextLayout& layout = layoutOf(*entry, text);
        painter_->drawText(layout, Point{static_cast<double>(pos.x), baseline - layout.baseline()}, c);
    }
    // Line thickness is 1/16 of the font size, with a minimum of 1; a 24-point font gives 1.5.
    const double thickness = std::max(1.0, entry->font.size() / 16);
    // The underline sits one thickness below the baseline, the strike-through 35% of the ascent
    // above it, and the overline at the top of the ascent.
    if (entry->decoration & litehtml::font_decoration_underline)
        painter_->fillRect(Rect(pos.x, baseline + thickness, pos.width, thickness), c);
    if (entry->decoration & litehtml::font_decoration_linethrough)
        painter_->fillRect(Rect(pos.x, baseline - entry->ascent * 0.35, pos.width, thickness), c);
    if (entry->decoration & litehtml::font_decoration_overline)
        painter_->fillRect(Rect(pos.x, baseline - entry->ascent, pos.width, thickness), c);
}

// Converts at 96 pixels per 72 points and rounds to the nearest integer, so 12 pt gives 16.
int HtmlContainer::pt_to_px(int pt) const { return static_cast<int>(std::lround(pt * 96.0 / 72.0)); }

int HtmlContainer::get_default_font_size() const { return 16; }

const litehtml::tchar_t* HtmlContainer::get_default_font_name() const { return Font::familyName().c_str(); }

// A marker picture is drawn when it has been supplied; until then the marker falls back to its
// drawn style.
void HtmlContainer::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) {
    if (!painter_) return;
    const Rect box = rectOf(marker.pos);
    if (!marker.image.empty()) {
        if (auto picture = image(resolve(marker.image, marker.baseurl ? marker.baseurl : ""))) {
            painter_->drawImage(*picture, box);
            return;
        }
    }
    const Color c = colorOf(marker.color);
    switch (marker.marker_type) {
    case litehtml::list_style_type_none:
        return;
    case litehtml::list_style_type_circle:
        // Insetting by half the 1-point stroke keeps the circle's stroke inside the marker box.
        painter_->strokePath(Path::ovalIn(box.insetBy(0.5, 0.5)), 1, c);
        return;
    case litehtml::list_style_type_disc:
        painter_->fillPath(Path::ovalIn(box), c);
        return;
    case litehtml::list_style_type_square:
        painter_->fillRect(box, c);
        return;
    default: {
        // Numbered markers the engine leaves to the container: the number and a full stop, right-aligned.
        const std::string number = std::to_string(marker.index) + ".";
        // For example, index 3 gives "3."; its box is narrowed to the text's width and moved so
        // that its right edge stays where the marker's box ended.
        const int width = text_width(number.c_str(), marker.font);
        litehtml::position at = marker.pos;
        at.x = marker.pos.right() - width;
        at.width = width;
        draw_text(hdc, number.c_str(), marker.font, marker.color, at);
    }
    }
}

// The redraw flag is ignored: addresses are only recorded, and the owner fetches them. Empty
// sources are skipped.
void HtmlContainer::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool) {
    if (!src || !*src) return;
    const std::string url = resolve(src, baseurl ? baseurl : "");
    // Each resolved address is listed once, however many elements use it.
    if (std::find(imageURLs_.begin(), imageURLs_.end(), url) != imageURLs_.end()) return;
    if (imageURLs_.size() >= kMaxImages) {
        if (!warnedImages_) platform::Log::write("WebView: more than " + std::to_string(kMaxImages) +
                                                 " pictures on the page; the rest are not loaded");
        // Beyond kMaxImages addresses, the rest are dropped and the log line is written only the
        // first time.
        warnedImages_ = true;
        return;
    }
    imageURLs_.push_back(url);
}

void HtmlContainer::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                                   litehtml::size& sz) {
    // Reports 0 × 0 until the picture has been supplied; after that, its size rounded to whole
    // pixels.
    sz.width = sz.height = 0;
    if (!src || !*src) return;
    if (auto picture = image(resolve(src, baseurl ? baseurl : ""))) {
        sz.width = static_cast<int>(std::lround(picture->size().width));
        sz.height = static_cast<int>(std::lround(picture->size().height));
    }
}

void HtmlContainer::draw_background(litehtml::uint_ptr, const litehtml::background_paint& bg) {
    if (!painter_) return;
    const Rect clip = rectOf(bg.clip_box);
    // Only the top-left radius is read, and it is used for all four corners.
    const double radius = bg.border_radius.top_left_x;
    if (visible(bg.color)) {
        if (radius > 0) painter_->fillRoundedRect(clip, radius, colorOf(bg.color));
        else painter_->fillRect(clip, colorOf(bg.color));
    }
    if (bg.image.empty()) return;
    auto picture = image(resolve(bg.image, bg.baseurl));
    if (!picture || bg.image_size.width <= 0 || bg.image_size.height <= 0) return;
    const double w = bg.image_size.width;
    const double h = bg.image_size.height;
    // The engine gives the picture's position in page coordinates.
    double x = bg.position_x;
    double y = bg.position_y;
    const bool repeatX =
        bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_x;
    const bool repeatY =
        bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_y;
    // Moves the tile origin back by whole tiles so that the first tile starts at or before the
    // clip's edge. For example, x 130, clip x 100 and width 50 give 130 - ceil(30 / 50) × 50 = 80.
    // Without repeat, the picture stays at its given position.
    if (repeatX) x -= std::ceil((x - clip.x()) / w) * w;
    if (repeatY) y -= std::ceil((y - clip.y()) / h) * h;
    // The clip is set inside a save/restore pair, so it does not outlive this background.
    painter_->save();
    if (radius > 0) painter_->clipToRoundedRect(clip, radius);
    else painter_->clipToRect(clip);
    int tiles = 0;
    // Draws at most kMaxTiles tiles per box. Without repeat on an axis, its loop stops after one
    // tile.
    for (double ty = y; ty < clip.maxY() && tiles < kMaxTiles; ty += h) {
        for (double tx = x; tx < clip.maxX() && tiles < kMaxTiles; tx += w) {
            painter_->drawImage(*picture, Rect(tx, ty, w, h));
            ++tiles;
            if (!repeatX) break;
        }
        if (!repeatY) break;
    }
    painter_->restore();
}

void HtmlContainer::draw_borders(litehtml::uint_ptr, const litehtml::borders& borders,
                                 const litehtml::position& draw_pos, bool) {
    if (!painter_) return;
    auto shows = [](const litehtml::border& b) {
        return b.width > 0 && b.style != litehtml::border_style_none && b.style != litehtml::border_style_hidden &&
               visible(b.color);
    };
    const Rect box = rectOf(draw_pos);
    const int radius = borders.radius.top_left_x;
    const auto& t = borders.top;
    // A single rounded stroke is used only when all four sides match in width and colour and the
    // top side is visible.
    if (radius > 0 && shows(t) && t.width == borders.left.width && t.width == borders.right.width &&
        t.width == borders.bottom.width && same(t.color, borders.left.color) && same(t.color, borders.right.color) &&
        same(t.color, borders.bottom.color)) {
        // The stroke is inset by half its width so that it lies inside the box.
        const double half = t.width / 2.0;
        painter_->strokeRoundedRect(box.insetBy(half, half), radius, t.width, colorOf(t.color));
        return;
    }
    // Otherwise each visible side is a filled strip along its edge. The strips overlap at the
    // corners, no radius is applied, and any shown style is drawn solid.
    if (shows(borders.top))
        painter_->fillRect(Rect(box.x(), box.y(), box.width(), borders.top.width), colorOf(borders.top.color));
    if (shows(borders.bottom))
        painter_->fillRect(Rect(box.x(), box.maxY() - borders.bottom.width, box.width(), borders.bottom.width),
                           colorOf(borders.bottom.color));
    if (shows(borders.left))
        painter_->fillRect(Rect(box.x(), box.y(), borders.left.width, box.height()), colorOf(borders.left.color));
    if (shows(borders.right))
        painter_->fillRect(Rect(box.maxX() - borders.right.width, box.y(), borders.right.width, box.height()),
                           colorOf(borders.right.color));
}

void HtmlContainer::set_caption(const litehtml::tchar_t* caption) { caption_ = caption ? caption : ""; }

void HtmlContainer::set_base_url(const litehtml::tchar_t* base_url) {
    // Resolved against the current base; a null or empty value leaves the base unchanged.
    if (base_url && *base_url) baseURL_ = URLResolver::resolve(baseURL_, base_url);
}

void HtmlContainer::link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) {}

void HtmlContainer::on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) {
    // Links are found by hit testing (HtmlDocument::linkAt); the engine's own click path is not used.
}

void HtmlContainer::set_cursor(const litehtml::tchar_t*) {}

void HtmlContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
    switch (tt) {
    case litehtml::text_transform_uppercase:
        text = platform::Text::uppercase(text);
        break;
    case litehtml::text_transform_lowercase:
        text = platform::Text::lowercase(text);
        break;
    case litehtml::text_transform_capitalize:
        // Capitalize changes only the first byte of the whole text, and std::toupper only affects
        // ASCII letters here.
        if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        break;
    default:
        break;
    }
}

void HtmlContainer::import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) {
    // The text is cleared first, so a sheet whose text is not known yet imports nothing on this
    // pass.
    text.clear();
    const std::string address = importedAddress(url);
    if (address.empty()) return;
    // The fragment is dropped so that "a.css#x" and "a.css" share one key. `baseurl` becomes the
    // sheet's own address, so references inside it resolve against that sheet.
    const std::string resolved = URLResolver::withoutFragment(resolve(address, baseurl));
    baseurl = resolved;
    if (const auto it = styleSheets_.find(resolved); it != styleSheets_.end()) {
        text = it->second;
        return;
    }
    // Each address is recorded only once. The limit counts distinct addresses asked for, so from
    // the seventeenth on, an address is remembered but not listed as missing, and the log line is
    // written only once.
    if (!askedStyleSheets_.insert(resolved).second) return;
    if (askedStyleSheets_.size() > kMaxStyleSheets) {
        if (!warnedStyleSheets_) platform::Log::write("WebView: more than " + std::to_string(kMaxStyleSheets) +
                                                      " style sheets on the page; the rest are not loaded");
        warnedStyleSheets_ = true;
        return;
    }
    missingStyleSheets_.push_back(resolved);
}

void HtmlContainer::set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius,
                             bool valid_x, bool valid_y) {
    if (!painter_) return;
    Rect clip = rectOf(pos);
    // An axis the engine marks as not valid opens out to a band 2e7 wide centred on 0, so the clip
    // only limits the other axis.
    if (!valid_x) clip = Rect(-kOpenClip, clip.y(), 2 * kOpenClip, clip.height());
    if (!valid_y) clip = Rect(clip.x(), -kOpenClip, clip.width(), 2 * kOpenClip);
    painter_->save();
    // A rounded clip is used only when both axes are valid and the top-left radius is positive.
    if (bdr_radius.top_left_x > 0 && valid_x && valid_y) painter_->clipToRoundedRect(clip, bdr_radius.top_left_x);
    else painter_->clipToRect(clip);
    // Each set_clip is one painter save, counted so that del_clip and endDrawing can undo it.
    ++clipDepth_;
}

void HtmlContainer::del_clip() {
    // An unmatched del_clip does nothing, so it cannot restore a state saved outside the engine's
    // clips.
    if (!painter_ || clipDepth_ == 0) return;
    painter_->restore();
    --clipDepth_;
}

void HtmlContainer::get_client_rect(litehtml::position& client) const {
    // The engine's client area is the viewport, with its origin at 0, 0.
    client = litehtml::position(0, 0, viewportWidth_, viewportHeight_);
}

std::shared_ptr<litehtml::element> HtmlContainer::create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                                 const std::shared_ptr<litehtml::document>&) {
    return nullptr;  // the engine's own elements for every tag
}

void HtmlContainer::get_media_features(litehtml::media_features& media) const {
    media.type = litehtml::media_type_screen;
    media.width = viewportWidth_;
    media.height = viewportHeight_;
    media.device_width = viewportWidth_;
    media.device_height = viewportHeight_;
    // Reports a screen with 8 bits per colour channel, no palette, not monochrome, and a fixed
    // resolution of 192.
    media.color = 8;
    media.color_index = 0;
    media.monochrome = 0;
    media.resolution = 192;
}

void HtmlContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
    // The language and culture are fixed, whatever the page says.
    language = "zh";
    culture = "zh-CN";
}

// For example, "中中!" gives the words "中" and "中!"; "中(x" gives "中" and "(x".
void HtmlContainer::split_text(const char* text, const std::function<void(const litehtml::tchar_t*)>& on_word,
                               const std::function<void(const litehtml::tchar_t*)>& on_space) {
    // Words are runs of letters between spaces; each ideograph is a word of its own, so a line may break between
    // any two of them. Closing punctuation stays with what it follows, opening punctuation with what follows it.
    if (!text) return;
    const std::string s(text);
    std::string word;
    bool breakAfter = false;  // the word ends with an ideograph: the next letter starts a new word
    bool joinNext = false;    // the word ends with opening punctuation: the next letter stays with it
    // Both flags are reset when a word ends, so nothing carries over to the next word.
    auto flush = [&] {
        if (!word.empty()) on_word(word.c_str());
        word.clear();
        breakAfter = joinNext = false;
    };
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t start = i;
        const char32_t c = nextCodePoint(s, i);
        const std::string_view glyph(s.data() + start, i - start);
        // Each whitespace character ends the current word and is reported on its own as a
        // one-character space.
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
            flush();
            const std::string space(1, static_cast<char>(c));
            on_space(space.c_str());
        } else if (closesPunctuation(c)) {
            word.append(glyph);
            joinNext = false;
        } else if (opensPunctuation(c)) {
            // After an ideograph, opening punctuation starts a new word, because it belongs with
            // what follows it.
            if (breakAfter) flush();
            word.append(glyph);
            joinNext = true;
        } else if (standsAlone(c)) {
            // An ideograph starts a new word unless the word so far ends with opening punctuation.
            if (!joinNext) flush();
            word.append(glyph);
            breakAfter = true;
            joinNext = false;
        } else {
            // Other characters break only after an ideograph, and not when opening punctuation
            // came in between.
            if (breakAfter && !joinNext) flush();
            word.append(glyph);
            breakAfter = joinNext = false;
        }
    }
    // The last word is reported once the input ends; empty input reports nothing.
    flush();
}

}  // namespace platform::ui
