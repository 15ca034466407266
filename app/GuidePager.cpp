#include "app/GuidePager.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"

using namespace platform::ui;

bool GuidePager::isGuideDue() {
    const auto stored = platform::UserDefaults::standard().stringForKey(kVersionKey);
    if (stored && *stored == platform::Bundle::main().shortVersionString()) return false;
    storeShortVersion();
    return true;
}

void GuidePager::storeShortVersion() {
    auto& defaults = platform::UserDefaults::standard();
    defaults.setObject(kVersionKey, platform::Value(platform::Bundle::main().shortVersionString()));
    defaults.synchronize();
}

std::shared_ptr<GuidePager> GuidePager::guideWithImages(std::vector<std::string> imageNames, EnterAction enter,
                                                        ButtonConfiguration configure) {
    auto guide = std::make_shared<GuidePager>(std::move(imageNames), std::move(enter));
    guide->loadViewIfNeeded();
    if (configure && guide->enterButton_) configure(*guide->enterButton_);
    storeShortVersion();
    return guide;
}

GuidePager::GuidePager(std::vector<std::string> imageNames, EnterAction enter)
    : imageNames_(std::move(imageNames)), enter_(std::move(enter)) {}

void GuidePager::loadView() {
    const Rect screen = Screen::main().bounds();
    auto root = std::make_shared<View>(screen);
    root->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);

    scrollView_ = std::make_shared<ScrollView>(screen);
    scrollView_->setAccessibilityIdentifier("guide.pager");
    scrollView_->setPagingEnabled(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setBounces(false);
    const double width = screen.width();
    const double height = screen.height();
    scrollView_->setContentSize({width * static_cast<double>(imageNames_.size()), height});

    pages_.clear();
    for (std::size_t i = 0; i < imageNames_.size(); ++i) {
        auto page = std::make_shared<ImageView>(Rect(width * static_cast<double>(i), 0, width, height));
        page->setImage(Image::named(imageNames_[i]));
        page->setAccessibilityIdentifier("guide.page." + std::to_string(i));
        scrollView_->addSubview(page);
        pages_.push_back(std::move(page));
    }
    if (!pages_.empty()) {
        auto& last = pages_.back();
        last->setUserInteractionEnabled(true);
        enterButton_ = Button::buttonWithType(ButtonType::Custom);
        enterButton_->setAccessibilityIdentifier("guide.enter");
        enterButton_->addAction(
            [enter = enter_](Control&) {
                if (enter) enter();
            },
            ControlEventTouchUpInside);
        last->addSubview(enterButton_);
    }
    root->addSubview(scrollView_);
    setView(root);
}
