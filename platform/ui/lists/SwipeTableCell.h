#pragma once
// A table cell whose buttons are uncovered by swiping the row sideways: right buttons by swiping to the left,
// left buttons by swiping to the right. Released past half the buttons' width the row stays open, else it
// slides back. A tap on an uncovered button tells the delegate, which answers whether the row slides back;
// a tap on the open row's content only closes it.

#include "platform/ui/controls/Button.h"
#include "platform/ui/views/GestureRecognizer.h"
#include "platform/ui/lists/TableViewCell.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

class SwipeTableCell;

enum class SwipeDirection { LeftToRight, RightToLeft };
// Static: the buttons stay in place while the row slides aside; Border and Drag: they move with the row.
enum class SwipeTransition { Border, Static, Drag };

// Every call is optional.
class SwipeTableCellDelegate {
public:
    virtual ~SwipeTableCellDelegate() = default;
    virtual bool swipeTableCellCanSwipe(SwipeTableCell&, SwipeDirection) { return true; }
    // True (the default) slides the row back after the tap.
    virtual bool swipeTableCellTappedButtonAtIndex(SwipeTableCell&, std::size_t /*index*/, SwipeDirection,
                                                   bool /*fromExpansion*/) {
        return true;
    }
};

class SwipeTableCell : public TableViewCell {
    PLATFORM_CLASS(SwipeTableCell, TableViewCell)
public:
    using TableViewCell::TableViewCell;
    ~SwipeTableCell() override;

    // A button for the swipe area: the title in white on `color`, `padding` points left and right of the title.
    static std::shared_ptr<Button> buttonWithTitle(const std::string& title, const Color& color,
                                                   double padding = 15);

    const std::vector<std::shared_ptr<Button>>& rightButtons() const { return rightButtons_; }
    void setRightButtons(std::vector<std::shared_ptr<Button>> buttons);
    const std::vector<std::shared_ptr<Button>>& leftButtons() const { return leftButtons_; }
    void setLeftButtons(std::vector<std::shared_ptr<Button>> buttons);
    SwipeTransition rightSwipeTransition() const { return rightTransition_; }
    void setRightSwipeTransition(SwipeTransition t) { rightTransition_ = t; }
    SwipeTransition leftSwipeTransition() const { return leftTransition_; }
    void setLeftSwipeTransition(SwipeTransition t) { leftTransition_ = t; }

    void setDelegate(std::weak_ptr<SwipeTableCellDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<SwipeTableCellDelegate> delegate() const { return delegate_.lock(); }

    // Horizontal offset of the row: negative while the right buttons show, positive for the left ones.
    double swipeOffset() const { return offset_; }
    bool isSwipeOpen() const { return offset_ != 0; }
    void showSwipe(SwipeDirection direction, bool animated = false);
    void hideSwipe(bool animated = false);
    // As a tap on the uncovered button at `index` of the side that shows.
    void tapButtonAtIndex(std::size_t index);

    void layoutSubviews() override;
    void didMoveToSuperview() override;
    void prepareForReuse() override;
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

private:
    void ensureSwipeParts();
    double buttonsWidth(const std::vector<std::shared_ptr<Button>>& buttons) const;
    void setOffset(double offset);
    void handlePan(GestureRecognizer& recognizer);
    void buttonTapped(const Button* button);

    std::vector<std::shared_ptr<Button>> rightButtons_;
    std::vector<std::shared_ptr<Button>> leftButtons_;
    SwipeTransition rightTransition_ = SwipeTransition::Border;
    SwipeTransition leftTransition_ = SwipeTransition::Border;
    std::weak_ptr<SwipeTableCellDelegate> delegate_;
    std::shared_ptr<View> rightContainer_;
    std::shared_ptr<View> leftContainer_;
    std::shared_ptr<GestureRecognizer> pan_;
    double offset_ = 0;
    double panStartOffset_ = 0;
    bool closingTap_ = false;
};

}  // namespace platform::ui
