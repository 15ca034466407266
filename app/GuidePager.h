#pragma once
// The first-launch guide: full-screen pictures side by side in a horizontal pager, the last one with an enter
// button. There is no skip control and no page indicator; the enter button is the only way out.
//
// Whether the guide is due is decided by the short version for which it was last shown, kept in user defaults
// under "NewFeatureVersionKey": the guide shows on the first launch after installation and after each change of
// the application's short version string.

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class GuidePager : public platform::ui::ViewController {
    PLATFORM_CLASS(GuidePager, ViewController)
public:
    static constexpr const char* kVersionKey = "NewFeatureVersionKey";

    using EnterAction = std::function<void()>;
    using ButtonConfiguration = std::function<void(platform::ui::Button& button)>;

    // Whether the guide is due: no when the stored version equals the bundle's short version; otherwise the short
    // version is stored (and written out) and the answer is yes, so a second query in the same launch answers no.
    static bool isGuideDue();

    // A guide with one full-screen page per image name, in order. The last page takes touches and holds the enter
    // button (custom type, no title); `configure` is called with it before this returns, and a tap on it (touch up
    // inside) runs `enter`. Stores the short version under the version key again.
    static std::shared_ptr<GuidePager> guideWithImages(std::vector<std::string> imageNames, EnterAction enter,
                                                       ButtonConfiguration configure);

    GuidePager(std::vector<std::string> imageNames, EnterAction enter);

    void loadView() override;

    const std::vector<std::string>& imageNames() const { return imageNames_; }
    // The pager, its pages in order and the enter button (after the view has loaded).
    const std::shared_ptr<platform::ui::ScrollView>& scrollView() const { return scrollView_; }
    const std::vector<std::shared_ptr<platform::ui::ImageView>>& pages() const { return pages_; }
    const std::shared_ptr<platform::ui::Button>& enterButton() const { return enterButton_; }

private:
    static void storeShortVersion();

    std::vector<std::string> imageNames_;
    EnterAction enter_;
    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    std::vector<std::shared_ptr<platform::ui::ImageView>> pages_;
    std::shared_ptr<platform::ui::Button> enterButton_;
};
