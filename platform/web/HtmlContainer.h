#pragma once
// The HTML engine's view of the platform: fonts and text measured and drawn with the platform's fonts (so a
// page agrees with every other view), pictures and style sheets from what the web view has fetched, drawing
// through the Painter, addresses resolved against the page's. One container serves one document.

#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Painter.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/TextLayout.h"

#include <litehtml/litehtml.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::ui {

class HtmlContainer final : public litehtml::document_container {
public:
    // Pictures and style sheets a page may ask for; more are left out (with a log line).
    static constexpr std::size_t kMaxImages = 64;
    static constexpr std::size_t kMaxStyleSheets = 16;

    // `styleSheets` holds the linked style sheets fetched so far, by resolved address.
    HtmlContainer(std::string baseURL, std::map<std::string, std::string> styleSheets);
    HtmlContainer(const HtmlContainer&) = delete;
    HtmlContainer& operator=(const HtmlContainer&) = delete;
    virtual ~HtmlContainer();

    // The page's address for relative references (a <base> element changes it).
    const std::string& baseURL() const { return baseURL_; }
    std::string resolve(const std::string& reference, const std::string& base = {}) const;
    const std::string& caption() const { return caption_; }

    // Style sheets the page links whose text is not known yet, by resolved address.
    const std::vector<std::string>& missingStyleSheets() const { return missingStyleSheets_; }
    // Pictures the page shows, by resolved address, in the order it asked for them.
    const std::vector<std::string>& imageURLs() const { return imageURLs_; }
    void setImage(const std::string& url, std::shared_ptr<const Image> image);
    std::shared_ptr<const Image> image(const std::string& url) const;

    // The area the page is laid out in (points).
    void setViewport(int width, int height);

    // Drawing goes to `painter` between begin and end.
    void beginDrawing(Painter& painter);
    void endDrawing();

    // document_container
    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                   litehtml::font_style italic, unsigned int decoration,
                                   litehtml::font_metrics* fm) override;
    void delete_font(litehtml::uint_ptr hFont) override;
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override;
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                   litehtml::web_color color, const litehtml::position& pos) override;
    int pt_to_px(int pt) const override;
    int get_default_font_size() const override;
    const litehtml::tchar_t* get_default_font_name() const override;
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool redraw_on_ready) override;
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& draw_pos,
                      bool root) override;
    void set_caption(const litehtml::tchar_t* caption) override;
    void set_base_url(const litehtml::tchar_t* base_url) override;
    void link(const std::shared_ptr<litehtml::document>& doc, const litehtml::element::ptr& el) override;
    void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& el) override;
    void set_cursor(const litehtml::tchar_t* cursor) override;
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
    void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) override;
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius, bool valid_x,
                  bool valid_y) override;
    void del_clip() override;
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t* tag_name,
                                                      const litehtml::string_map& attributes,
                                                      const std::shared_ptr<litehtml::document>& doc) override;
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;
    void split_text(const char* text, const std::function<void(const litehtml::tchar_t*)>& on_word,
                    const std::function<void(const litehtml::tchar_t*)>& on_space) override;

private:
    struct FontEntry {
        Font font;
        unsigned decoration = 0;
        double ascent = 0;
        double descent = 0;
        std::unordered_map<std::string, int> widths;
        std::unordered_map<std::string, std::shared_ptr<TextLayout>> layouts;
    };
    FontEntry* font(litehtml::uint_ptr handle);
    const TextLayout& layoutOf(FontEntry& entry, const std::string& text);

    std::string baseURL_;
    std::string caption_;
    std::map<std::string, std::string> styleSheets_;
    std::vector<std::string> missingStyleSheets_;
    std::set<std::string> askedStyleSheets_;
    std::vector<std::string> imageURLs_;
    std::map<std::string, std::shared_ptr<const Image>> images_;
    std::vector<std::unique_ptr<FontEntry>> fonts_;
    Painter* painter_ = nullptr;
    int clipDepth_ = 0;
    int viewportWidth_ = 320;
    int viewportHeight_ = 480;
    bool warnedImages_ = false;
    bool warnedStyleSheets_ = false;
};

}  // namespace platform::ui
