#pragma once
// A row of a table: a content view that holds what the row shows (the text label, detail label and image view
// of the chosen style are made on first use), an accessory at the right, selection and highlight states drawn
// per selection style, and a reuse identifier for the table's queue of reusable cells.

#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/views/View.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {

class TableView;

enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class TableViewCellSelectionStyle { None, Blue, Gray, Default };
enum class TableViewCellAccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark, DetailButton };
enum class TableViewCellEditingStyle { None, Delete, Insert };

class TableViewCell : public View {
    PLATFORM_CLASS(TableViewCell, View)
public:
    explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default,
                           std::optional<std::string> reuseIdentifier = std::nullopt);

    TableViewCellStyle style() const { return style_; }
    const std::optional<std::string>& reuseIdentifier() const { return reuseIdentifier_; }

    // Subviews of a cell go into the content view.
    std::shared_ptr<View> contentView();
    std::shared_ptr<Label> textLabel();
    // nullptr for the default style, which has none.
    std::shared_ptr<Label> detailTextLabel();
    std::shared_ptr<ImageView> imageView();

    TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(TableViewCellAccessoryType type);
    const std::shared_ptr<View>& accessoryView() const { return accessoryView_; }
    void setAccessoryView(std::shared_ptr<View> view);
    TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(TableViewCellSelectionStyle style) { selectionStyle_ = style; }

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated = false);
    // Called by the table before the cell is handed out again by dequeue.
    virtual void prepareForReuse();

    // The table that shows the cell (nullptr when none).
    std::shared_ptr<TableView> tableView() const;

    // Drawn by the table's separator style: a hairline along the bottom, inset from the left.
    bool showsSeparator() const { return showsSeparator_; }
    void setShowsSeparator(bool shows, const Color& color, double leftInset);

    void layoutSubviews() override;
    void didMoveToSuperview() override;
    void draw(Painter& painter, const Rect& bounds) const override;

protected:
    // The content view's frame within the cell's bounds (less the accessory).
    virtual Rect contentRectForBounds(const Rect& bounds) const;

private:
    friend class TableView;
    void attachContentView();
    void updateHighlightOfLabels();

    TableViewCellStyle style_;
    std::optional<std::string> reuseIdentifier_;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<Label> textLabel_;
    std::shared_ptr<Label> detailTextLabel_;
    std::shared_ptr<ImageView> imageView_;
    TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
    std::shared_ptr<View> accessoryView_;
    TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Default;
    bool selected_ = false;
    bool highlighted_ = false;
    bool showsSeparator_ = false;
    Color separatorColor_ = Color::fromRGB255(200, 199, 204);
    double separatorInset_ = 15;
    std::weak_ptr<TableView> tableView_;
};

}  // namespace platform::ui
