#pragma once
// The item a tab shows in the tab bar: title, image and selected image, badge, and title text attributes per
// control state. Title attributes set on the class (the appearance of every item) apply where an item sets
// none of its own; for each state the last setting wins.

#include "platform/foundation/Object.h"
#include "platform/ui/graphics/Color.h"
#include "platform/ui/controls/Control.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/text/Font.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {

struct TextAttributes {
    std::optional<Font> font;
    std::optional<Color> foregroundColor;
    bool operator==(const TextAttributes&) const = default;
};

class TabBarItem : public platform::Object {
    PLATFORM_CLASS(TabBarItem, Object)
public:
    TabBarItem() = default;
    TabBarItem(std::optional<std::string> title, std::shared_ptr<Image> image, std::shared_ptr<Image> selectedImage);

    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title) { title_ = std::move(title); }
    const std::shared_ptr<Image>& image() const { return image_; }
    void setImage(std::shared_ptr<Image> image) { image_ = std::move(image); }
    // The image shown while the item is selected (the normal image when none).
    const std::shared_ptr<Image>& selectedImage() const { return selectedImage_; }
    void setSelectedImage(std::shared_ptr<Image> image) { selectedImage_ = std::move(image); }
    const std::optional<std::string>& badgeValue() const { return badge_; }
    void setBadgeValue(std::optional<std::string> badge) { badge_ = std::move(badge); }
    std::int64_t tag() const { return tag_; }
    void setTag(std::int64_t tag) { tag_ = tag; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // This item's own title attributes for a state (ControlState flags).
    void setTitleTextAttributes(TextAttributes attributes, unsigned state);
    std::optional<TextAttributes> ownTitleTextAttributes(unsigned state) const;

    // The appearance of every item: title attributes per state, last write wins.
    static void setAppearanceTitleTextAttributes(TextAttributes attributes, unsigned state);
    static std::optional<TextAttributes> appearanceTitleTextAttributes(unsigned state);

    // What the item's title is drawn with in `state`: the item's own attributes, else the appearance's, else the
    // normal state's (own, then appearance), else the platform's defaults (10-point system font; grey when
    // normal, `tint` when selected).
    Font titleFont(unsigned state) const;
    Color titleColor(unsigned state, const Color& tint) const;

private:
    std::optional<std::string> title_;
    std::shared_ptr<Image> image_;
    std::shared_ptr<Image> selectedImage_;
    std::optional<std::string> badge_;
    std::int64_t tag_ = 0;
    bool enabled_ = true;
    std::map<unsigned, TextAttributes> attributes_;
};

}  // namespace platform::ui
