#pragma once
// The first-launch guide: full-screen pictures side by side in a horizontal pager (paging on, no scroll
// indicators, no bouncing); the last page holds one plain button that calls the enter action. Whether the guide
// is due is decided by the short version stored under "NewFeatureVersionKey" in the user defaults.

#include "platform/ui/controls/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/controllers/ViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {

class GuidePagerViewController : public ViewController {
    PLATFORM_CLASS(GuidePagerViewController, ViewController)
public:
    static constexpr const char* kVersionKey = "NewFeatureVersionKey";

    // True when the stored version is missing or differs from the bundle's short version; it then stores the
    // short version (and writes the defaults), so a second query in the same launch answers false.
    static bool isGuideDue();
    // The guide for `imageNames` in order; `configure` gets the enter button before this returns.
    static std::shared_ptr<GuidePagerViewController> guideWithImageNames(std::vector<std::string> imageNames,
                                                                         std::function<void()> enterAction,
                                                                         std::function<void(Button&)> configure = {});

    GuidePagerViewController(std::vector<std::string> imageNames, std::function<void()> enterAction);

    std::shared_ptr<ScrollView> pager() const { return pager_; }
    const std::vector<std::shared_ptr<ImageView>>& pages() const { return pages_; }
    std::shared_ptr<Button> enterButton() const { return enterButton_; }
    // The page in view now.
    std::size_t currentPage() const;

    void loadView() override;

private:
    std::vector<std::string> imageNames_;
    std::function<void()> enterAction_;
    std::shared_ptr<ScrollView> pager_;
    std::vector<std::shared_ptr<ImageView>> pages_;
    std::shared_ptr<Button> enterButton_;
};

}  // namespace platform::ui
