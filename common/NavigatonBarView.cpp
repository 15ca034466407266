/*
 * Builds the custom bar in two steps: the constructor makes the background, labels and buttons,
 * and setUp, run by the factory once a shared pointer owns the bar, wires the button targets, adds
 * the subviews in stacking order and lays them out with visual-format constraints. A tap calls the
 * matching click method, which forwards to the weak delegate only when it says it responds.
 * setNavagationBarStyle shows or hides each button and gives a shown button its normal and
 * highlighted images.
 */
#include "common/NavigatonBarView.h"

#include "common/WeakCall.h"
#include "platform/foundation/Application.h"
#include "platform/ui/views/LayoutConstraint.h"
#include "platform/ui/text/Font.h"

#include <cstdlib>
#include <map>
#include <string>
#include <utility>

using namespace platform::ui;

namespace {

// The system version text read as a number, as the version tests of the app do.
double systemVersionNumber() {
    // strtod takes only the leading number, so "10.3" gives 10.3 and passes the 7.0 test.
    return std::strtod(platform::Application::shared().systemVersion().c_str(), nullptr);
}

// The smallest share of the title font the title may shrink to while fitting between the button areas.
constexpr double kTitleMinimumScale = 0.25;

}  // namespace

std::shared_ptr<NavigatonBarView> NavigatonBarView::initLeftButtonPicNormal(ImagePtr leftButtonPicNormal,
                                                                            ImagePtr leftButtonPicHighlight,
                                                                            ImagePtr rightButtonPicNormal,
                                                                            ImagePtr rightButtonPicHighlight,
                                                                            const Color& fontColor) {
    // Constructing and then calling setUp is the needed order; a bar made with make_shared
    // directly has no targets, subviews or constraints.
    auto bar = std::make_shared<NavigatonBarView>(std::move(leftButtonPicNormal), std::move(leftButtonPicHighlight),
                                                  std::move(rightButtonPicNormal),
                                                  std::move(rightButtonPicHighlight), fontColor);
    bar->setUp();
    return bar;
}

NavigatonBarView::NavigatonBarView(ImagePtr leftButtonPicNormal, ImagePtr leftButtonPicHighlight,
                                   ImagePtr rightButtonPicNormal, ImagePtr rightButtonPicHighlight,
                                   const Color& fontColor)
    : leftButtonImageNormarl(std::move(leftButtonPicNormal)),
      leftButtonImageHighlight(std::move(leftButtonPicHighlight)),
      rightButtonImageNormarl(std::move(rightButtonPicNormal)),
      rightButtonImageHighlight(std::move(rightButtonPicHighlight)) {
    // The background image view covers the whole bar, so an owner colours the bar through that
    // view rather than here.
    setBackgroundColor(Color::white());

    backGroundImgeView_ = std::make_shared<ImageView>();

    // fontColor is captured by reference, which holds because the lambda is used only inside the
    // constructor while the argument lives.
    auto makeLabel = [&fontColor] {
        auto label = std::make_shared<Label>();
        // No background colour, so each label is transparent over the bar.
        label->setBackgroundColor(std::nullopt);
        label->setTextAlignment(TextAlignment::Center);
        label->setFont(Font::boldSystemFont(14));
        label->setTextColor(fontColor);
        return label;
    };
    titleLabel_ = makeLabel();
    // Only the title shrinks: between the two 60-point areas a long title scales down to no less
    // than a quarter of its font size.
    titleLabel_->setAdjustsFontSizeToFitWidth(true);
    titleLabel_->setMinimumScaleFactor(kTitleMinimumScale);
    leftLabel_ = makeLabel();
    rightLabel_ = makeLabel();

    leftButton_ = Button::buttonWithType(ButtonType::Custom);
    leftButton_->setBackgroundColor(std::nullopt);
    rightButton_ = Button::buttonWithType(ButtonType::Custom);
    rightButton_->setBackgroundColor(std::nullopt);

    // Fixed identifiers by which the parts can be looked up; anything that searches for these
    // strings depends on them staying unchanged.
    leftButton_->setAccessibilityIdentifier("navgationBarLeftButton");
    rightButton_->setAccessibilityIdentifier("navgationBarRightButton");
    titleLabel_->setAccessibilityIdentifier("navgationBarCenterTitleLabel");
}

void NavigatonBarView::setUp() {
    // The button targets hold the bar weakly, so they need the bar's shared pointer: done after construction.
    auto self = std::static_pointer_cast<NavigatonBarView>(sharedFromThis());
    // Each target is registered under a name and reaches the bar's method only while the bar
    // lives; it fires on a tap that ends inside the button.
    leftButton_->addTarget(self, "navigationLeftButtonClick",
                           weakCall(self, &NavigatonBarView::navigationLeftButtonClick),
                           ControlEventTouchUpInside);
    rightButton_->addTarget(self, "navigationRightButtonClick",
                            weakCall(self, &NavigatonBarView::navigationRightButtonClick),
                            ControlEventTouchUpInside);

    // Later subviews lie above earlier ones: the labels cover the buttons but take no touches.
    const std::pair<const char*, std::shared_ptr<View>> parts[] = {
        {"_backGroundImgeView", backGroundImgeView_}, {"_titleLabel", titleLabel_},
        {"_leftButton", leftButton_},                 {"_rightButton", rightButton_},
        {"_rightLabel", rightLabel_},                 {"_leftLabel", leftLabel_},
    };
    // The keys are the names the visual formats below refer to, so renaming a part here means
    // renaming it there too.
    std::map<std::string, std::shared_ptr<View>> views;
    for (const auto& [name, view] : parts) {
        // Autoresizing off so only the constraints below size and place each part.
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        addSubview(view);
        views[name] = view;
    }

    // On current systems the top 20 points belong to the status bar: only the background reaches under it.
    const bool underStatusBar = systemVersionNumber() >= 7.0;
    // The % marks where a part's name goes; on 7.0 and later barArea keeps the top 20 points free.
    const std::string barArea = underStatusBar ? "V:|-20.0-[%]-0-|" : "V:|-0-[%]-0-|";
    auto vertical = [&barArea](const std::string& name) {
        std::string format = barArea;
        // Example: "_titleLabel" turns the first format into "V:|-20.0-[_titleLabel]-0-|"; find
        // expects a %, which both format texts hold exactly once.
        format.replace(format.find('%'), 1, name);
        return format;
    };
    // Each label lies exactly over its button, and the title keeps 60 points free at each side, so
    // it never runs under a button area.
    const std::pair<std::string, std::string> formats[] = {
        {"H:|-0-[_backGroundImgeView]-0-|", "V:|-0-[_backGroundImgeView]-0-|"},
        {"H:|-60.0-[_titleLabel]-60.0-|", vertical("_titleLabel")},
        {"H:|-0-[_leftLabel(60.0)]", vertical("_leftLabel")},
        {"H:|-0-[_leftButton(60.0)]", vertical("_leftButton")},
        {"H:[_rightLabel(60.0)]-0-|", vertical("_rightLabel")},
        {"H:[_rightButton(60.0)]-0-|", vertical("_rightButton")},
    };
    for (const auto& [horizontal, verticalFormat] : formats) {
        // No options and no metrics: every number is written into the format texts themselves.
        addConstraints(LayoutConstraint::constraintsWithVisualFormat(horizontal, 0, {}, views));
        addConstraints(LayoutConstraint::constraintsWithVisualFormat(verticalFormat, 0, {}, views));
    }
}

void NavigatonBarView::navigationLeftButtonClick() {
    // The delegate is locked first; once its owner is gone the tap does nothing.
    if (auto target = delegate(); target && target->respondsToLeftButtonClick()) target->leftButtonClick();
}

void NavigatonBarView::navigationRightButtonClick() {
    if (auto target = delegate(); target && target->respondsToRightButtonClick()) target->rightButtonClick();
}

// The number is stored even outside 0 to 3, though then the buttons keep their last state.
void NavigatonBarView::setNavagationBarStyle(int style) {
    auto showLeft = [this](bool shown) {
        leftButton_->setHidden(!shown);
        if (!shown) return;
        // Images are set again on each show, so a shown button always carries the images given at
        // construction, even when those are none.
        leftButton_->setImage(leftButtonImageNormarl, ControlStateNormal);
        leftButton_->setImage(leftButtonImageHighlight, ControlStateHighlighted);
    };
    auto showRight = [this](bool shown) {
        rightButton_->setHidden(!shown);
        if (!shown) return;
        rightButton_->setImage(rightButtonImageNormarl, ControlStateNormal);
        rightButton_->setImage(rightButtonImageHighlight, ControlStateHighlighted);
    };
    navagationBarStyle_ = style;
    switch (style) {
        // Style 0 hides both buttons, leaving the tap areas inert while the labels stay.
        case 0: showLeft(false); showRight(false); break;
        case 1: showLeft(true); showRight(false); break;
        case 2: showLeft(false); showRight(true); break;
        case 3: showLeft(true); showRight(true); break;
        default: break;
    }
}
