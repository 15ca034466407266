#include "platform/ui/controls/RadioButton.h"

#include "platform/foundation/Environment.h"

#include <algorithm>
#include <map>

namespace platform::ui {

namespace {

// Every group's buttons, held weakly; main thread only, like every view.
struct RadioGroups {
    std::map<std::string, std::vector<std::weak_ptr<RadioButton>>> all;
};
std::map<std::string, std::vector<std::weak_ptr<RadioButton>>>& groups() {
    return Environment::current().get<RadioGroups>().all;
}

// Drops the released buttons of a group, and the group once it is empty.
void prune(const std::string& groupId) {
    auto it = groups().find(groupId);
    if (it == groups().end()) return;
    auto& members = it->second;
    members.erase(std::remove_if(members.begin(), members.end(), [](const auto& weak) { return weak.expired(); }),
                  members.end());
    if (members.empty()) groups().erase(it);
}

}  // namespace

std::shared_ptr<RadioButton> RadioButton::initWithDelegate(std::weak_ptr<RadioButtonDelegate> delegate,
                                                           std::string groupId) {
    auto button = std::make_shared<RadioButton>(Key{}, std::move(delegate), std::move(groupId));
    // Released buttons leave their group here, so a group never outgrows the buttons made for it at once.
    prune(button->groupId_);
    groups()[button->groupId_].push_back(button);
    return button;
}

RadioButton::RadioButton(Key, std::weak_ptr<RadioButtonDelegate> delegate, std::string groupId)
    : Button(ButtonType::Custom), groupId_(std::move(groupId)), delegate_(std::move(delegate)) {
    setExclusiveTouch(true);
    addAction(
        [](Control& sender) {
            if (auto* radio = dynamic_cast<RadioButton*>(&sender)) radio->setChecked(true);
        },
        ControlEventTouchUpInside);
}

void RadioButton::setChecked(bool checked) {
    if (!checked) {
        showChecked(false);
        return;
    }
    if (checked_) return;
    // Held for the calls below: the delegate may let go of the button while it handles the notice.
    const auto self = std::static_pointer_cast<RadioButton>(sharedFromThis());
    for (const auto& other : buttonsInGroup(groupId_))
        if (other != self) other->showChecked(false);
    showChecked(true);
    if (auto delegate = delegate_.lock()) delegate->didSelectedRadioButton(*this, groupId_);
}

void RadioButton::showChecked(bool checked) {
    checked_ = checked;
    setSelected(checked);
}

std::vector<std::shared_ptr<RadioButton>> RadioButton::buttonsInGroup(const std::string& groupId) {
    std::vector<std::shared_ptr<RadioButton>> out;
    auto it = groups().find(groupId);
    if (it == groups().end()) return out;
    for (const auto& weak : it->second)
        if (auto button = weak.lock()) out.push_back(std::move(button));
    return out;
}

std::shared_ptr<RadioButton> RadioButton::checkedButtonInGroup(const std::string& groupId) {
    for (auto& button : buttonsInGroup(groupId))
        if (button->checked()) return button;
    return nullptr;
}

Rect RadioButton::imageRectForContentRect(const Rect& contentRect) const {
    return {kImageLeft, (contentRect.height() - kImageSide) / 2, kImageSide, kImageSide};
}

Rect RadioButton::titleRectForContentRect(const Rect& contentRect) const {
    return {kTitleLeft, 0, std::max(0.0, contentRect.width() - kTitleLeft), contentRect.height()};
}

}  // namespace platform::ui
