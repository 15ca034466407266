#pragma once
// One tab entry: its title and its images for the normal and the selected state.

#include "platform/foundation/Object.h"
#include "platform/ui/graphics/Image.h"

#include <memory>
#include <optional>
#include <string>

class ZPWTableBarUIModel : public platform::Object {
    PLATFORM_CLASS(ZPWTableBarUIModel, platform::Object)
public:
    ZPWTableBarUIModel() = default;
    ZPWTableBarUIModel(std::optional<std::string> title, std::shared_ptr<platform::ui::Image> normalImage,
                       std::shared_ptr<platform::ui::Image> selectedImage);

    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title) { title_ = std::move(title); }
    const std::shared_ptr<platform::ui::Image>& normalImage() const { return normalImage_; }
    void setNormalImage(std::shared_ptr<platform::ui::Image> image) { normalImage_ = std::move(image); }
    // Always drawn in its own colours (the tab bar never tints item images).
    const std::shared_ptr<platform::ui::Image>& selectedImage() const { return selectedImage_; }
    void setSelectedImage(std::shared_ptr<platform::ui::Image> image) { selectedImage_ = std::move(image); }

private:
    std::optional<std::string> title_;
    std::shared_ptr<platform::ui::Image> normalImage_;
    std::shared_ptr<platform::ui::Image> selectedImage_;
};
