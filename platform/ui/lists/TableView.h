#pragma once
// A scrolling list of rows in sections (plain or grouped). The data source gives the counts and the cells; the
// delegate (optional calls) gives heights, section header/footer views and hears of selection. Both are held
// weakly. Only the rows in view have cells; cells that scroll out (or every cell, on reloadData) go to a queue
// per reuse identifier, from which dequeueReusableCell hands them out again. In the plain style section headers
// stay at the top while their section is in view.

#include "platform/ui/lists/IndexPath.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/lists/TableViewCell.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

class TableView;

enum class TableViewStyle { Plain, Grouped };
enum class TableViewCellSeparatorStyle { None, SingleLine };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual long numberOfRowsInSection(TableView& tableView, long section) = 0;
    virtual std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) = 0;
    virtual long numberOfSectionsInTableView(TableView&) { return 1; }
    virtual std::optional<std::string> titleForHeaderInSection(TableView&, long) { return std::nullopt; }
    virtual std::optional<std::string> titleForFooterInSection(TableView&, long) { return std::nullopt; }
    // None: the platform's answer (editable when the delegate or the data source deals with edits).
    virtual std::optional<bool> canEditRowAtIndexPath(TableView&, const IndexPath&) { return std::nullopt; }
    virtual void commitEditingStyle(TableView&, TableViewCellEditingStyle, const IndexPath&) {}
};

// Every call is optional: the ones that answer return none (or nullptr) when the delegate leaves the answer
// to the table.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath&) { return std::nullopt; }
    virtual std::optional<double> heightForHeaderInSection(TableView&, long) { return std::nullopt; }
    virtual std::optional<double> heightForFooterInSection(TableView&, long) { return std::nullopt; }
    virtual std::shared_ptr<View> viewForHeaderInSection(TableView&, long) { return nullptr; }
    virtual std::shared_ptr<View> viewForFooterInSection(TableView&, long) { return nullptr; }
    virtual void willDisplayCell(TableView&, TableViewCell&, const IndexPath&) {}
    // False keeps the row from being selected by a tap.
    virtual bool shouldHighlightRowAtIndexPath(TableView&, const IndexPath&) { return true; }
    virtual void didSelectRowAtIndexPath(TableView&, const IndexPath&) {}
    virtual void didDeselectRowAtIndexPath(TableView&, const IndexPath&) {}
    virtual std::optional<TableViewCellEditingStyle> editingStyleForRowAtIndexPath(TableView&, const IndexPath&) {
        return std::nullopt;
    }
};

class TableView : public ScrollView {
    PLATFORM_CLASS(TableView, ScrollView)
public:
    static constexpr double kDefaultRowHeight = 44;

    explicit TableView(const Rect& frame = Rect(), TableViewStyle style = TableViewStyle::Plain);
    ~TableView() override;

    TableViewStyle style() const { return style_; }

    void setDataSource(std::weak_ptr<TableViewDataSource> dataSource);
    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    // Also the scroll view's delegate.
    void setDelegate(std::weak_ptr<TableViewDelegate> delegate);
    std::shared_ptr<TableViewDelegate> delegate() const { return delegate_.lock(); }

    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height);
    // Used when the delegate gives no height (and, in the plain style, only for sections with a header).
    double sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(double height);
    double sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(double height);

    TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(TableViewCellSeparatorStyle style);
    Color separatorColor() const { return separatorColor_; }
    void setSeparatorColor(const Color& color);
    double separatorLeftInset() const { return separatorInset_; }
    void setSeparatorLeftInset(double inset);

    const std::shared_ptr<View>& tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(std::shared_ptr<View> view);

    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool allows) { allowsMultipleSelection_ = allows; }
    bool isEditing() const { return editing_; }
    void setEditing(bool editing, bool animated = false);

    // Asks the data source and delegate again for everything; every cell goes back to the reuse queue.
    void reloadData();
    // These change the rows as reloadData does (no row animations).
    void reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths);
    void insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths);
    void deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths);
    void reloadSections();
    void beginUpdates() {}
    void endUpdates() { reloadData(); }

    // Reuse.
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
    // With a registered class the answer is never nullptr (a new cell when the queue is empty).
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier,
                                                                     const IndexPath& indexPath);
    void registerCellClass(const std::string& identifier,
                           std::function<std::shared_ptr<TableViewCell>(const std::string& identifier)> factory);
    template <class Cell>
    void registerCellClass(const std::string& identifier) {
        registerCellClass(identifier, [](const std::string& id) {
            return std::make_shared<Cell>(TableViewCellStyle::Default, id);
        });
    }
    std::size_t reusableCellCount(const std::string& identifier) const;

    // Geometry (content coordinates); the counts are those of the last reload.
    long numberOfSections();
    long numberOfRowsInSection(long section);
    Rect rectForSection(long section);
    Rect rectForRowAtIndexPath(const IndexPath& indexPath);
    Rect rectForHeaderInSection(long section);
    Rect rectForFooterInSection(long section);
    std::optional<IndexPath> indexPathForRowAtPoint(Point point);
    std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
    std::vector<IndexPath> indexPathsForVisibleRows();
    std::vector<std::shared_ptr<TableViewCell>> visibleCells();
    // The cell of a row in view, else nullptr.
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(const IndexPath& indexPath);
    std::shared_ptr<View> headerViewForSection(long section);
    std::shared_ptr<View> footerViewForSection(long section);

    // Selection in code (no delegate calls, as the platform does).
    void selectRowAtIndexPath(const std::optional<IndexPath>& indexPath, bool animated,
                              TableViewScrollPosition scrollPosition);
    void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated);
    std::optional<IndexPath> indexPathForSelectedRow() const;
    std::vector<IndexPath> indexPathsForSelectedRows() const { return selected_; }
    // What a tap on the row does: highlight, select, and tell the delegate.
    void selectRowAsUser(const IndexPath& indexPath);
    void scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position, bool animated);

    // The editing style of a row as the delegate and data source answer it.
    TableViewCellEditingStyle editingStyleForRowAtIndexPath(const IndexPath& indexPath);
    bool canEditRowAtIndexPath(const IndexPath& indexPath);

    void layoutSubviews() override;
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

protected:
    void didScroll() override;

private:
    struct SectionGeometry {
        double top = 0;
        double headerHeight = 0;
        std::vector<double> rowTops;
        std::vector<double> rowHeights;
        double footerTop = 0;
        double footerHeight = 0;
        double bottom = 0;
    };
    void ensureGeometry();
    void computeGeometry();
    void tile();
    void enqueue(const std::shared_ptr<TableViewCell>& cell);
    std::shared_ptr<View> makeSupplementaryView(long section, bool header);
    void placeTableHeaderAndFooter();
    bool isSelected(const IndexPath& indexPath) const;

    TableViewStyle style_;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> delegate_;
    double rowHeight_ = kDefaultRowHeight;
    double sectionHeaderHeight_;
    double sectionFooterHeight_;
    TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
    Color separatorColor_ = Color::fromRGB255(200, 199, 204);
    double separatorInset_ = 15;
    std::shared_ptr<View> tableHeaderView_;
    std::shared_ptr<View> tableFooterView_;
    bool allowsSelection_ = true;
    bool allowsMultipleSelection_ = false;
    bool editing_ = false;

    bool geometryValid_ = false;
    bool tiling_ = false;
    double geometryWidth_ = -1;
    std::vector<SectionGeometry> sections_;
    double sectionsTop_ = 0;
    std::map<IndexPath, std::shared_ptr<TableViewCell>> visible_;
    std::map<long, std::shared_ptr<View>> headers_;
    std::map<long, std::shared_ptr<View>> footers_;
    std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>> reusable_;
    std::map<std::string, std::function<std::shared_ptr<TableViewCell>(const std::string&)>> registered_;
    std::vector<IndexPath> selected_;
    std::optional<IndexPath> touchedRow_;
};

}  // namespace platform::ui
