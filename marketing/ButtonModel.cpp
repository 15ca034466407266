#include "marketing/ButtonModel.h"

namespace {

std::string textAt(const platform::Value& dict, std::string_view key) {
    const platform::Value* value = dict.find(key);
    const std::string* text = value ? value->text() : nullptr;
    return text ? *text : std::string();
}

}  // namespace

void ButtonModel::initWithDict(const platform::Value& dict) {
    dIcon_ = textAt(dict, "dicon");
    nIcon_ = textAt(dict, "nicon");
    name_ = textAt(dict, "name");
}
