/*
 * Builds the whole sheet at construction. creatButtonsWithTitle lays out the title, destructive,
 * other and cancel buttons in that order inside a white view, sums the height in
 * PZActionSheetHeight_, then animates that view up from the screen's bottom edge. Each button's
 * tag is its building order; clickOnButtonWith passes the tag to the stored block, and
 * buttonsInOrder sorts by it for the keyboard. Tap handlers capture nothing; they find the sheet
 * by walking up from the view that got the event. Closing slides the white view down, fades the
 * overlay, then removes it.
 */
#include "common/TQActionSheet.h"

#include <algorithm>

#include "platform/ui/graphics/Screen.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/controllers/Window.h"
#include "platform/ui/text/Font.h"

using namespace platform::ui;

namespace {

// The platform's grouped-table background colour: the hairline under each button.
constexpr Color kSeparatorColor = Color::fromRGB255(239, 239, 244);
// A button keeps this y only when nothing is above it; otherwise creatButtonsWithTitle moves it to
// the running height.
constexpr double kButtonTop = 20;
// From one button's top to the next one's.
constexpr double kButtonPitch = 50;
// Room a title takes at the top of the sheet: 15 above it, 35 for it, 15 below.
constexpr double kTitleRoom = 30 + 35;

// The sheet a view (a button, the white sheet) belongs to.
TQActionSheet* owningSheet(View* view) {
    // Walks up the superview chain, so the handlers need no capture of the sheet; nullptr when no
    // ancestor is a sheet.
    for (View* v = view; v != nullptr; v = v->superviewPointer()) {
        if (auto* sheet = dynamic_cast<TQActionSheet*>(v)) return sheet;
    }
    return nullptr;
}

}  // namespace

TQActionSheet::TQActionSheet(const std::optional<std::string>& title,
                             const std::optional<std::string>& cancelButtonTitle,
                             const std::optional<std::string>& destructiveButtonTitle,
                             const Titles& otherButtonTitles) {
    // The overlay covers the whole main screen; a finished tap it receives closes the sheet
    // without a report.
    setFrame(Screen::main().bounds());
    setBackgroundColor(Color::black().withAlpha(0.4));
    setUserInteractionEnabled(true);
    addGestureRecognizer(std::make_shared<TapGestureRecognizer>([](GestureRecognizer& recognizer) {
        if (recognizer.state() != GestureRecognizerState::Ended) return;
        if (auto* sheet = owningSheet(recognizer.view().get())) sheet->tappedCancel();
    }));
    creatButtonsWithTitle(title, cancelButtonTitle, destructiveButtonTitle, otherButtonTitles);
}

std::shared_ptr<TQActionSheet> TQActionSheet::initWithTitle(const std::optional<std::string>& title,
                                                            const std::optional<std::string>& cancelButtonTitle,
                                                            const std::optional<std::string>& destructiveButtonTitle,
                                                            const Titles& otherButtonTitles) {
    return std::make_shared<TQActionSheet>(title, cancelButtonTitle, destructiveButtonTitle, otherButtonTitles);
}

void TQActionSheet::showInView(const std::shared_ptr<View>& /*view*/, Block block) {
    block_ = nullptr;
    block_ = std::move(block);
    const auto window = Window::keyWindow();
    const auto root = window ? window->rootViewController() : nullptr;
    auto self = sharedFromThis();
    // Without a key window's root controller, or when sharedFromThis gives none, nothing is shown,
    // though the block is still stored.
    if (!root || !self) return;
    root->view()->addSubview(std::move(self));
}

void TQActionSheet::creatButtonsWithTitle(const std::optional<std::string>& title,
                                          const std::optional<std::string>& cancelButtonTitle,
                                          const std::optional<std::string>& destructionButtonTitle,
                                          const Titles& otherButtonTitles) {
    // Resets every flag, the running height and the tag counter, so tags start from 0 and the
    // flags describe the sheet just built.
    isHadTitle_ = false;
    isHadDestructionButton_ = false;
    isHadOtherButton_ = false;
    isHadCancelButton_ = false;
    double& height = PZActionSheetHeight_;
    height = 0;
    postionIndexNumber_ = 0;

    const Rect screen = Screen::main().bounds();
    // Starts as a zero-height strip at the bottom edge; the closing animation below grows it to
    // the summed height.
    backGroundView_ = std::make_shared<View>(Rect{0, screen.height(), screen.width(), 0});
    backGroundView_->setBackgroundColor(Color::white());
    backGroundView_->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([](GestureRecognizer& recognizer) {
        if (recognizer.state() != GestureRecognizerState::Ended) return;
        if (auto* sheet = owningSheet(recognizer.view().get())) sheet->tappedBackGroundView();
    }));
    addSubview(backGroundView_);

    const bool hasOthers = otherButtonTitles && !otherButtonTitles->empty();

    if (title) {
        isHadTitle_ = true;
        backGroundView_->addSubview(creatTitleLabelWith(*title));
        height += kTitleRoom;
    }

    if (destructionButtonTitle) {
        isHadDestructionButton_ = true;
        auto button = creatDestructiveButtonWith(*destructionButtonTitle);
        backGroundView_->addSubview(button);
        // With a title the button moves to y = 65, just below it. Without one it stays at
        // kButtonTop: 40 + 30 gives 70, the next button's top, 10 below this one; 40 + 40 leaves
        // 20 below it when it is last.
        if (isHadTitle_) {
            button->setFrame({0, height, button->frame().width(), button->frame().height()});
            height += kButtonHeight + (hasOthers ? 10 : 20);
        } else {
            height += kButtonHeight + (hasOthers ? 30 : 40);
        }
    }

    if (hasOthers) {
        isHadOtherButton_ = true;
        const auto& titles = *otherButtonTitles;
        // With nothing above them the buttons keep y = 20 + 50 * i, and the height adds 50 per
        // button plus 30 after the last (20 above the first, 20 below the last): two buttons sit
        // at 20 and 70 and give 130. Otherwise each is moved to the running height.
        const bool stacksFromTop = !isHadTitle_ && !isHadDestructionButton_;
        for (std::size_t i = 0; i < titles.size(); ++i) {
            const bool last = i + 1 == titles.size();
            auto button = creatOtherButtonWith(titles[i], static_cast<std::int64_t>(i));
            backGroundView_->addSubview(button);
            if (stacksFromTop) {
                height += kButtonHeight + (last ? 40 : 10);
            } else {
                button->setFrame({0, height, button->frame().width(), button->frame().height()});
                height += kButtonHeight + (last ? 20 : 10);
            }
        }
    }

    if (cancelButtonTitle) {
        isHadCancelButton_ = true;
        auto button = creatCancelButtonWith(*cancelButtonTitle);
        backGroundView_->addSubview(button);
        // A lone cancel button keeps kButtonTop, and 40 + 40 leaves 20 above and below it;
        // otherwise it goes to the running height with 20 below.
        if (!isHadTitle_ && !isHadDestructionButton_ && !isHadOtherButton_) {
            height += kButtonHeight + 40;
        } else {
            button->setFrame({0, height, button->frame().width(), button->frame().height()});
            height += kButtonHeight + 20;
        }
    }

    const auto sheet = backGroundView_;
    // The white view ends flush with the screen's bottom. For example, the two-button sheet above
    // plus a cancel button is 130 + 60 = 190 high.
    const Rect target{0, screen.height() - height, screen.width(), height};
    View::animate(kAnimationDuration, [sheet, target] { sheet->setFrame(target); });
}

std::shared_ptr<Label> TQActionSheet::creatTitleLabelWith(const std::string& title) {
    auto label = std::make_shared<Label>(Rect{30, 15, 260, 35});
    label->setBackgroundColor(std::nullopt);
    label->setTextAlignment(TextAlignment::Center);
    label->setFont(Font::fontWithName("Helvetica-Bold", 14));
    label->setTextColor(Color::gray());
    label->setShadowColor(Color::black());
    label->setShadowOffset({0, 0.8});
    label->setNumberOfLines(2);
    label->setText(title);
    return label;
}

std::shared_ptr<Button> TQActionSheet::makeButton(const std::string& title, double y) {
    const double width = Screen::main().bounds().width();
    auto button = Button::buttonWithType(ButtonType::Custom);
    button->setFrame({0, y, width, kButtonHeight});
    button->setBackgroundColor(Color::white());
    button->setTitle(title, ControlStateNormal);
    button->setTitleColor(Color::black(), ControlStateNormal);
    button->setTitleColor(Color::lightGray(), ControlStateHighlighted);
    // The sheet asks for a font without a name: the system typeface at that size.
    button->titleLabel()->setFont(Font::fontWithName("", 18));

    // A one-point line just under the button's 40-point height, in the gap before the next button.
    auto line = std::make_shared<View>(Rect{0, kButtonHeight, width, 1});
    line->setBackgroundColor(kSeparatorColor);
    button->addSubview(line);

    button->addAction(
        [](Control& sender) {
            auto* pressed = dynamic_cast<Button*>(&sender);
            auto* sheet = owningSheet(&sender);
            if (pressed != nullptr && sheet != nullptr) sheet->clickOnButtonWith(*pressed);
        },
        ControlEventTouchUpInside);
    // The tag counts buttons in building order, independent of the y passed in: destructive 0,
    // then the others, then cancel.
    button->setTag(postionIndexNumber_);
    ++postionIndexNumber_;
    return button;
}

std::shared_ptr<Button> TQActionSheet::creatDestructiveButtonWith(const std::string& destructiveButtonTitle) {
    return makeButton(destructiveButtonTitle, kButtonTop);
}

std::shared_ptr<Button> TQActionSheet::creatOtherButtonWith(const std::string& otherButtonTitle,
                                                            std::int64_t withPostion) {
    return makeButton(otherButtonTitle, kButtonTop + kButtonPitch * static_cast<double>(withPostion));
}

std::shared_ptr<Button> TQActionSheet::creatCancelButtonWith(const std::string& cancelButtonTitle) {
    return makeButton(cancelButtonTitle, kButtonTop);
}

void TQActionSheet::clickOnButtonWith(Button& button) {
    if (block_) {
        // Calls a copy, so the block may replace or clear block_ while it runs; the sheet closes
        // afterwards whether or not a block was set.
        const auto block = block_;
        block(button.tag());
    }
    tappedCancel();
}

void TQActionSheet::tappedCancel() {
    // The completion's copy of self keeps the sheet alive until it has removed itself; if
    // sharedFromThis gives none, the sheet fades but stays in its superview.
    const auto self = sharedFromThis();
    const auto sheet = backGroundView_;
    const Rect screen = Screen::main().bounds();
    View::animate(
        kAnimationDuration,
        [this, sheet, screen] {
            if (sheet) sheet->setFrame({0, screen.height(), screen.width(), 0});
            setAlpha(0);
        },
        [self](bool) {
            if (self) self->removeFromSuperview();
        });
}

void TQActionSheet::tappedBackGroundView() {}

std::vector<std::shared_ptr<Button>> TQActionSheet::buttonsInOrder() const {
    std::vector<std::shared_ptr<Button>> buttons;
    if (!backGroundView_) return buttons;
    for (const auto& view : backGroundView_->subviews())
        if (auto button = std::dynamic_pointer_cast<Button>(view)) buttons.push_back(std::move(button));
    // The white view's direct subviews hold no other buttons (the title is a label, separators sit
    // inside buttons), so sorting by tag gives building order.
    std::stable_sort(buttons.begin(), buttons.end(), [](const auto& l, const auto& r) { return l->tag() < r->tag(); });
    return buttons;
}

bool TQActionSheet::escapeKeyPressed() {
    const auto buttons = buttonsInOrder();
    // The cancel button is built last.
    if (isHadCancelButton_ || buttons.size() == 1) clickOnButtonWith(*buttons.back());
    else tappedCancel();
    return true;
}

// Returns false only when the sheet has no buttons, leaving Enter unhandled; otherwise it acts as
// a tap on the last-built button.
bool TQActionSheet::enterKeyPressed() {
    const auto buttons = buttonsInOrder();
    if (buttons.empty()) return false;
    clickOnButtonWith(*buttons.back());
    return true;
}
