/*
 * Builds the first-launch guide. isGuideDue compares the stored short version with the bundle's.
 * guideWithImageNames builds the controller and loads its view at once, so the enter button exists
 * before configure runs. loadView fills a paging scroll view with one full-screen image per name
 * and puts the enter button on the last page. Both static methods write the current short version
 * to the user defaults, and currentPage reads the page back from the scroll offset.
 */
#include "platform/ui/controllers/GuidePagerViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/graphics/Screen.h"

#include <cmath>

namespace platform::ui {

namespace {

// The pager lays its pages out side by side at its own size.
class PagerView : public ScrollView {
public:
    using ScrollView::ScrollView;
    // Held weakly: the controller's pages_ and the pager's subviews own the pages. A page that is
    // gone is skipped without leaving a gap.
    std::vector<std::weak_ptr<View>> pages;
    void layoutSubviews() override {
        ScrollView::layoutSubviews();
        const Rect b = bounds();
        double x = 0;
        for (auto& weak : pages)
            if (auto page = weak.lock()) {
                // Each page takes the pager's current size, so a resize lays them out again: at
                // width 375 three pages land at x 0, 375 and 750, and the content width becomes
                // 1125.
                page->setFrame(Rect(x, 0, b.width(), b.height()));
                x += b.width();
            }
        setContentSize({x, b.height()});
    }
};

}  // namespace

bool GuidePagerViewController::isGuideDue() {
    auto& defaults = UserDefaults::standard();
    const std::string version = Bundle::main().shortVersionString();
    const auto stored = defaults.stringForKey(kVersionKey);
    // Example: stored "2.1" with bundle "2.1" answers false without writing; stored "2.0" or
    // nothing stores "2.1" and answers true.
    if (stored && *stored == version) return false;
    defaults.setObject(kVersionKey, Value(version));
    defaults.synchronize();
    return true;
}

std::shared_ptr<GuidePagerViewController> GuidePagerViewController::guideWithImageNames(
    std::vector<std::string> imageNames, std::function<void()> enterAction, std::function<void(Button&)> configure) {
    auto guide = std::make_shared<GuidePagerViewController>(std::move(imageNames), std::move(enterAction));
    // Forces loadView so enterButton_ exists for configure; with no image names there is no button
    // and configure is skipped.
    guide->view();
    if (configure && guide->enterButton_) configure(*guide->enterButton_);
    auto& defaults = UserDefaults::standard();
    defaults.setObject(kVersionKey, Value(Bundle::main().shortVersionString()));
    defaults.synchronize();
    return guide;
}

GuidePagerViewController::GuidePagerViewController(std::vector<std::string> imageNames,
                                                   std::function<void()> enterAction)
    : imageNames_(std::move(imageNames)), enterAction_(std::move(enterAction)) {}

void GuidePagerViewController::loadView() {
    const Rect screen = Screen::main().bounds();
    auto root = std::make_shared<View>(screen);
    root->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    auto pager = std::make_shared<PagerView>(screen);
    pager->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    pager->setPagingEnabled(true);
    pager->setShowsHorizontalScrollIndicator(false);
    pager->setShowsVerticalScrollIndicator(false);
    pager->setBounces(false);
    root->addSubview(pager);
    for (std::size_t i = 0; i < imageNames_.size(); ++i) {
        auto page = std::make_shared<ImageView>(Rect(screen.width() * static_cast<double>(i), 0, screen.width(),
                                                     screen.height()));
        page->setImage(Image::named(imageNames_[i]));
        pager->addSubview(page);
        pager->pages.push_back(page);
        pages_.push_back(page);
    }
    pager->setContentSize({screen.width() * static_cast<double>(imageNames_.size()), screen.height()});
    if (!pages_.empty()) {
        auto last = pages_.back();
        last->setUserInteractionEnabled(true);
        enterButton_ = std::make_shared<Button>(ButtonType::Custom);
        // Empty when the controller is not owned by a shared_ptr, and taps then do nothing; being
        // weak, it also keeps the button's action from holding the controller.
        std::weak_ptr<GuidePagerViewController> weakSelf =
            std::static_pointer_cast<GuidePagerViewController>(weak_from_this().lock());
        enterButton_->addAction(
            [weakSelf](Control&) {
                auto self = weakSelf.lock();
                if (self && self->enterAction_) {
                    // Runs a copy, so the action stays alive even if running it releases the
                    // controller.
                    auto action = self->enterAction_;
                    action();
                }
            },
            ControlEventTouchUpInside);
        last->addSubview(enterButton_);
    }
    pager_ = pager;
    setView(root);
}

std::size_t GuidePagerViewController::currentPage() const {
    if (!pager_ || pager_->bounds().width() <= 0) return 0;
    // Rounds to the nearest page: offset 560 at width 375 gives 1.49, page 1; offset 600 gives
    // 1.6, page 2. Negative offsets clamp to 0.
    return static_cast<std::size_t>(std::max(0.0, std::round(pager_->contentOffset().x / pager_->bounds().width())));
}

}  // namespace platform::ui
