#include "app/ZPWTableBarUIModel.h"

ZPWTableBarUIModel::ZPWTableBarUIModel(std::optional<std::string> title,
                                       std::shared_ptr<platform::ui::Image> normalImage,
                                       std::shared_ptr<platform::ui::Image> selectedImage)
    : title_(std::move(title)), normalImage_(std::move(normalImage)), selectedImage_(std::move(selectedImage)) {}
