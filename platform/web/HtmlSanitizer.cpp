/*
 * Scans the markup once and copies it into the result, while keeping a stack of the element names
 * it takes to be open. Start tags that would push the stack past maxDepth, and every start tag
 * after maxElements have been counted, are dropped. Text, comments, declarations and end tags are
 * copied through. A start tag first pops the elements it implicitly closes, and an end tag pops
 * only as far as scope rules allow. The content of raw-text elements is copied verbatim to their
 * end tag, so markup-like text inside them is neither parsed nor counted.
 */
#include "platform/web/HtmlSanitizer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace platform::ui {

namespace {

// A linear search over a short fixed list, comparing the already lowercased name.
template <std::size_t N>
bool among(const std::string& name, const std::array<std::string_view, N>& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// These elements have no end tag and are never pushed, though each one still counts toward the
// element limit.
constexpr std::array<std::string_view, 18> kVoid = {"area", "base", "br", "col", "embed", "hr",
                                                    "img", "input", "link", "meta", "param", "source",
                                                    "track", "wbr", "keygen", "basefont", "bgsound", "frame"};
// Elements whose content is text up to their own end tag.
constexpr std::array<std::string_view, 9> kRawText = {"script", "style", "textarea", "title", "xmp",
                                                      "iframe", "noembed", "noframes", "noscript"};
// Elements an end tag of an ordinary element cannot close past.
constexpr std::array<std::string_view, 40> kSpecial = {
    "address", "article", "aside", "blockquote", "center", "details", "dir", "div", "dl", "fieldset",
    "figure", "footer", "form", "h1", "h2", "h3", "h4", "h5", "h6", "header", "main", "menu", "nav", "ol",
    "p", "pre", "section", "summary", "ul", "li", "dd", "dt", "table", "tbody", "thead", "tfoot", "tr",
    "td", "th", "caption"};
// No end tag can close past one of these, not even the end tag of a special element. Both these
// and kSpecial elements count as closers for the check in limit().
constexpr std::array<std::string_view, 9> kScope = {"table", "td", "th", "caption", "html", "template",
                                                    "object", "marquee", "applet"};

// Start tags that close an open element of the same group when it is the current one.
bool closesCurrent(const std::string& start, const std::string& current) {
    // Repeating one of these closes the previous one, so "<p>a<p>b" leaves a single p open rather
    // than two.
    if (start == current && (start == "p" || start == "li" || start == "option" || start == "tr" ||
                             start == "a" || start == "button" || start == "nobr"))
        return true;
    // Siblings of one group close each other when the earlier one is current: an h2 start tag pops
    // an open h1, and a th pops a td.
    auto inGroup = [&](std::initializer_list<std::string_view> group) {
        return std::find(group.begin(), group.end(), start) != group.end() &&
               std::find(group.begin(), group.end(), current) != group.end();
    };
    return inGroup({"td", "th"}) || inGroup({"dt", "dd"}) || inGroup({"thead", "tbody", "tfoot"}) ||
           inGroup({"rb", "rt", "rp", "rtc"}) || inGroup({"h1", "h2", "h3", "h4", "h5", "h6"});
}

// Bytes of 0x80 and above count as name characters, so a UTF-8 name is never split in the middle.
bool isNameChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '-' || c == '_' || c == ':' || u >= 0x80;
}

// ASCII lowercasing. The cast to unsigned char keeps tolower away from negative values for
// non-ASCII bytes.
std::string lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The index just past the '>' closing the tag that starts at `from` (quotes in attributes respected);
// npos when the text ends first.
std::size_t tagEnd(std::string_view html, std::size_t from) {
    // Holds the quote character of the attribute value being read, or 0 outside a value. A '>'
    // inside a value does not end the tag, so for <a title="x>y"> the scan ends at the last '>'.
    char quote = 0;
    for (std::size_t i = from; i < html.size(); ++i) {
        const char c = html[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            // Quotes open a value only after '='.
            std::size_t k = i;
            while (k > from && std::isspace(static_cast<unsigned char>(html[k - 1]))) --k;
            // Spaces before the quote are skipped back over, so both title = "v" and title="v"
            // open a value. A quote anywhere else is ordinary text.
            if (k > from && html[k - 1] == '=') quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

// Finds "</name" (any case) from `from`; npos when absent.
std::size_t findEndTag(std::string_view html, std::size_t from, const std::string& name) {
    // The name must be followed by a non-name character or the end of the text, so "</scripts"
    // does not end a script element. The name is compared case-insensitively.
    for (std::size_t i = html.find("</", from); i != std::string_view::npos; i = html.find("</", i + 2)) {
        if (i + 2 + name.size() <= html.size() && lower(html.substr(i + 2, name.size())) == name &&
            (i + 2 + name.size() == html.size() || !isNameChar(html[i + 2 + name.size()])))
            return i;
    }
    return std::string_view::npos;
}

}  // namespace

// Returns the bounded copy together with flags saying which limit cut it.
HtmlSanitizer::Result HtmlSanitizer::limit(std::string_view html, std::size_t maxDepth, std::size_t maxElements) {
    Result result;
    // The output is the input's pieces in order with some dropped, never longer than the input, so
    // one reservation covers it.
    result.html.reserve(html.size());
    std::vector<std::string> open;
    std::size_t elements = 0;
    std::size_t i = 0;
    // True inside svg or math, the only places where "/>" actually ends an element.
    auto foreign = [&] {
        return std::any_of(open.begin(), open.end(), [](const std::string& n) { return n == "svg" || n == "math"; });
    };
    while (i < html.size()) {
        const auto lt = html.find('<', i);
        // No more tags: the rest is copied as text.
        if (lt == std::string_view::npos) {
            result.html.append(html.substr(i));
            break;
        }
        result.html.append(html.substr(i, lt - i));
        i = lt;
        // Comments are copied whole. An unterminated comment runs to the end of the input, so
        // nothing after it is treated as a tag.
        if (html.substr(i, 4) == "<!--") {
            const auto end = html.find("-->", i + 4);
            const std::size_t stop = end == std::string_view::npos ? html.size() : end + 3;
            result.html.append(html.substr(i, stop - i));
            i = stop;
            continue;
        }
        const bool closing = i + 1 < html.size() && html[i + 1] == '/';
        const std::size_t nameStart = i + (closing ? 2 : 1);
        // A '<' not followed by a letter, as in "a < b", is copied as a literal character. "<!"
        // and "<?" constructs are copied up to the next '>' without touching the stack.
        if (nameStart >= html.size() || !std::isalpha(static_cast<unsigned char>(html[nameStart]))) {
            if (!closing && nameStart < html.size() && (html[nameStart] == '!' || html[nameStart] == '?')) {
                const auto end = html.find('>', i);
                const std::size_t stop = end == std::string_view::npos ? html.size() : end + 1;
                result.html.append(html.substr(i, stop - i));
                i = stop;
            } else {
                result.html += '<';
                ++i;
            }
            continue;
        }
        std::size_t nameEnd = nameStart;
        while (nameEnd < html.size() && isNameChar(html[nameEnd])) ++nameEnd;
        const std::string name = lower(html.substr(nameStart, nameEnd - nameStart));
        const std::size_t end = tagEnd(html, nameEnd);
        if (end == std::string_view::npos) break;  // a tag cut off by the end of the text: the parser drops it
        const std::string_view tag = html.substr(i, end - i);
        i = end;
        if (closing) {
            // Only the nearest open element of the same name is a candidate. An end tag with no
            // open match is copied and changes nothing.
            const auto found = std::find(open.rbegin(), open.rend(), name);
            if (found != open.rend()) {
                const bool closer = among(name, kSpecial) || among(name, kScope);
                bool allowed = true;
                // Looks at every element above the match. Any scope element blocks the close, and
                // so does any special element unless the end tag itself is a closer. So
                // "<b><div></b>" leaves both b and div open.
                for (auto it = open.rbegin(); it != found; ++it) {
                    if (among(*it, kScope) || (!closer && among(*it, kSpecial))) {
                        allowed = false;
                        break;
                    }
                }
                // std::prev(found.base()) is the forward iterator to the matched element, so the
                // match and everything opened after it are removed.
                if (allowed) open.erase(std::prev(found.base()), open.end());
            }
            result.html.append(tag);
            continue;
        }
        // Past the limit, start tags are dropped, but the scan goes on, so the text and end tags
        // that follow are still copied.
        if (elements >= maxElements) {
            result.elementsLimited = true;
            continue;
        }
        // A tag such as <br/> has '/' just before its closing '>'.
        const bool selfClosing = tag.size() >= 2 && tag[tag.size() - 2] == '/';
        // Outside svg and math, <div/> is pushed just like <div>.
        const bool pushes = !among(name, kVoid) && !(selfClosing && foreign());
        if (pushes) {
            // Implicit closes run before the depth check. Any special start tag also closes an
            // open p, except the list and cell tags listed here; for example, "<p>x<div>" pops the
            // p.
            while (!open.empty() && (closesCurrent(name, open.back()) ||
                                     (open.back() == "p" && among(name, kSpecial) && name != "li" &&
                                      name != "dd" && name != "dt" && name != "td" && name != "th")))
                open.pop_back();
            // A tag too deep is dropped uncounted, while its text stays in place. Because the pops
            // above happen first, repeated "<p>" tags never grow the stack.
            if (open.size() >= maxDepth) {
                result.depthLimited = true;
                continue;
            }
            open.push_back(name);
        }
        // Void and self-closed tags count toward maxElements too, even though they never reach the
        // stack.
        ++elements;
        result.html.append(tag);
        // Raw-text content is copied verbatim up to the matching end tag, or to the end of the
        // input when none follows. plaintext always runs to the end of the input.
        if (among(name, kRawText) || name == "plaintext") {
            const std::size_t close = name == "plaintext" ? std::string_view::npos : findEndTag(html, i, name);
            const std::size_t stop = close == std::string_view::npos ? html.size() : close;
            result.html.append(html.substr(i, stop - i));
            i = stop;
        }
    }
    return result;
}

}  // namespace platform::ui
