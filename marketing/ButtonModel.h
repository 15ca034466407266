#pragma once
// One entry of the home grid: the image names of its normal ("dicon") and highlighted ("nicon") states and its
// title ("name").

#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class ButtonModel : public platform::Object {
    PLATFORM_CLASS(ButtonModel, platform::Object)

public:
    ButtonModel() = default;
    // Copies the texts at "dicon", "nicon" and "name"; a missing key or one that is not a text leaves that empty.
    explicit ButtonModel(const platform::Value& dict) { initWithDict(dict); }
    void initWithDict(const platform::Value& dict);
    static std::shared_ptr<ButtonModel> modelWithDict(const platform::Value& dict) {
        return std::make_shared<ButtonModel>(dict);
    }

    const std::string& dIcon() const { return dIcon_; }
    void setDIcon(std::string icon) { dIcon_ = std::move(icon); }
    const std::string& nIcon() const { return nIcon_; }
    void setNIcon(std::string icon) { nIcon_ = std::move(icon); }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

private:
    std::string dIcon_;
    std::string nIcon_;
    std::string name_;
};
