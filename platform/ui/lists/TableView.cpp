/*
 * Lays out and shows a sectioned list of rows as a scroll view. computeGeometry asks the data
 * source and delegate for counts and heights and caches a top and height for every section part
 * and row. It also sets the content size from them. tile, run on layout and on every scroll, puts
 * reused or new cells only on the rows in view and places section headers and footers. Plain-style
 * headers stick to the top of the view. Any reload throws away the visible cells, the
 * supplementary views and the selection, and marks the geometry stale; it is rebuilt lazily.
 * Touches highlight a row and select it when lifted on the same row.
 */
#include "platform/ui/lists/TableView.h"

#include "platform/ui/text/Font.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {
constexpr long kMaxCount = 1000000;  // counts beyond this are taken as this (hostile data sources)
constexpr double kPlainHeaderHeight = 22;
constexpr double kGroupedHeaderHeight = 18;
const Color kHeaderBackground = Color::fromRGB255(247, 247, 247);

// NaN, infinities, zero and negatives all become 0, so a bad height or inset collapses instead of
// breaking the layout.
double sane(double v) { return std::isfinite(v) && v > 0 ? v : 0; }
long saneCount(long n) { return std::clamp(n, 0L, kMaxCount); }
}  // namespace

TableView::TableView(const Rect& frame, TableViewStyle style)
    : ScrollView(frame),
      style_(style),
      sectionHeaderHeight_(style == TableViewStyle::Plain ? kPlainHeaderHeight : kGroupedHeaderHeight),
      sectionFooterHeight_(style == TableViewStyle::Plain ? kPlainHeaderHeight : kGroupedHeaderHeight) {
    // Forced so that a table shorter than its view can still be dragged and bounce.
    setAlwaysBounceVertical(true);
    setBackgroundColor(style == TableViewStyle::Plain ? Color::white() : Color::fromRGB255(239, 239, 244));
}

TableView::~TableView() = default;

void TableView::setDataSource(std::weak_ptr<TableViewDataSource> dataSource) {
    dataSource_ = std::move(dataSource);
    reloadData();
}

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate) {
    // The same object also serves as the scroll delegate. Both setters reload, because every
    // cached answer may change.
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(delegate.lock()));
    delegate_ = std::move(delegate);
    reloadData();
}

void TableView::setRowHeight(double height) {
    rowHeight_ = sane(height);
    geometryValid_ = false;
    setNeedsLayout();
}

void TableView::setSectionHeaderHeight(double height) {
    sectionHeaderHeight_ = sane(height);
    geometryValid_ = false;
    setNeedsLayout();
}

void TableView::setSectionFooterHeight(double height) {
    sectionFooterHeight_ = sane(height);
    geometryValid_ = false;
    setNeedsLayout();
}

void TableView::setSeparatorStyle(TableViewCellSeparatorStyle style) {
    // Reloads because separators are applied to a cell only when it comes into view in tile.
    separatorStyle_ = style;
    reloadData();
}

void TableView::setSeparatorColor(const Color& color) {
    separatorColor_ = color;
    reloadData();
}

void TableView::setSeparatorLeftInset(double inset) {
    separatorInset_ = sane(inset);
    reloadData();
}

void TableView::setTableHeaderView(std::shared_ptr<View> view) {
    if (tableHeaderView_) tableHeaderView_->removeFromSuperview();
    tableHeaderView_ = std::move(view);
    if (tableHeaderView_) addSubview(tableHeaderView_);
    geometryValid_ = false;
    setNeedsLayout();
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
    if (tableFooterView_) tableFooterView_->removeFromSuperview();
    tableFooterView_ = std::move(view);
    if (tableFooterView_) addSubview(tableFooterView_);
    geometryValid_ = false;
    setNeedsLayout();
}

void TableView::setEditing(bool editing, bool) {
    editing_ = editing;
    setNeedsLayout();
}

void TableView::enqueue(const std::shared_ptr<TableViewCell>& cell) {
    // A cell without a reuse identifier is not pooled, so it is dropped here.
    cell->setHighlighted(false);
    cell->removeFromSuperview();
    if (cell->reuseIdentifier()) reusable_[*cell->reuseIdentifier()].push_back(cell);
}

// The cached geometry stays until the next ensureGeometry sees the cleared flag. The selection and
// a pending touch are lost too.
void TableView::reloadData() {
    for (auto& [ip, cell] : visible_) enqueue(cell);
    visible_.clear();
    for (auto& [s, v] : headers_) v->removeFromSuperview();
    for (auto& [s, v] : footers_) v->removeFromSuperview();
    headers_.clear();
    footers_.clear();
    selected_.clear();
    touchedRow_.reset();
    geometryValid_ = false;
    setNeedsLayout();
}

// Each of these edits falls back to a full reload; the index paths are not used.
void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>&) { reloadData(); }
void TableView::insertRowsAtIndexPaths(const std::vector<IndexPath>&) { reloadData(); }
void TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>&) { reloadData(); }
void TableView::reloadSections() { reloadData(); }

// Pops the most recently pooled cell and resets it before handing it out.
std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const std::string& identifier) {
    auto it = reusable_.find(identifier);
    if (it == reusable_.end() || it->second.empty()) return nullptr;
    auto cell = it->second.back();
    it->second.pop_back();
    cell->prepareForReuse();
    return cell;
}

// Tries the pool, then a registered factory, then a default cell, so the result is never null.
std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const std::string& identifier,
                                                                            const IndexPath&) {
    if (auto cell = dequeueReusableCellWithIdentifier(identifier)) return cell;
    auto it = registered_.find(identifier);
    if (it != registered_.end() && it->second) {
        if (auto cell = it->second(identifier)) return cell;
    }
    return std::make_shared<TableViewCell>(TableViewCellStyle::Default, identifier);
}

void TableView::registerCellClass(const std::string& identifier,
                                  std::function<std::shared_ptr<TableViewCell>(const std::string&)> factory) {
    registered_[identifier] = std::move(factory);
}

std::size_t TableView::reusableCellCount(const std::string& identifier) const {
    auto it = reusable_.find(identifier);
    return it == reusable_.end() ? 0 : it->second.size();
}

// y runs down the content. A section's header height is the delegate's answer if it gives one;
// otherwise it is sectionHeaderHeight_ when the style is grouped or the section has a title, and 0
// otherwise. Footers follow the same rule. For example, a 50-point table header and one untitled
// plain section with two 44-point rows give rowTops {50, 94}, bottom 138 and content height 138
// plus any table footer.
void TableView::computeGeometry() {
    sections_.clear();
    auto ds = dataSource_.lock();
    auto d = delegate_.lock();
    double y = tableHeaderView_ ? sane(tableHeaderView_->frame().height()) : 0;
    sectionsTop_ = y;
    const long count = ds ? saneCount(ds->numberOfSectionsInTableView(*this)) : 0;
    for (long s = 0; s < count; ++s) {
        SectionGeometry g;
        g.top = y;
        const long rows = saneCount(ds->numberOfRowsInSection(*this, s));
        std::optional<double> header = d ? d->heightForHeaderInSection(*this, s) : std::nullopt;
        if (!header) {
            const bool titled = ds->titleForHeaderInSection(*this, s).has_value();
            header = style_ == TableViewStyle::Grouped || titled ? sectionHeaderHeight_ : 0;
        }
        g.headerHeight = sane(*header);
        y += g.headerHeight;
        // Bounded by kMaxCount through saneCount.
        g.rowTops.reserve(static_cast<std::size_t>(rows));
        for (long r = 0; r < rows; ++r) {
            std::optional<double> h = d ? d->heightForRowAtIndexPath(*this, IndexPath{s, r}) : std::nullopt;
            const double height = sane(h.value_or(rowHeight_));
            g.rowTops.push_back(y);
            g.rowHeights.push_back(height);
            y += height;
        }
        std::optional<double> footer = d ? d->heightForFooterInSection(*this, s) : std::nullopt;
        if (!footer) {
            const bool titled = ds->titleForFooterInSection(*this, s).has_value();
            footer = style_ == TableViewStyle::Grouped || titled ? sectionFooterHeight_ : 0;
        }
        g.footerTop = y;
        g.footerHeight = sane(*footer);
        y += g.footerHeight;
        g.bottom = y;
        sections_.push_back(std::move(g));
    }
    if (tableFooterView_) y += sane(tableFooterView_->frame().height());
    geometryValid_ = true;
    geometryWidth_ = bounds().width();
    // Shrinking the content can move the offset, which reaches didScroll and tile. The tiling_
    // flag set in ensureGeometry turns that into a no-op.
    setContentSize(Size{bounds().width(), y});
}

void TableView::ensureGeometry() {
    if (tiling_) return;
    // Row rects span the bounds width, so a width change also rebuilds the geometry.
    if (!geometryValid_ || geometryWidth_ != bounds().width()) {
        tiling_ = true;
        computeGeometry();
        tiling_ = false;
    }
}

void TableView::placeTableHeaderAndFooter() {
    const double width = bounds().width();
    if (tableHeaderView_) {
        tableHeaderView_->setFrame(Rect(0, 0, width, tableHeaderView_->frame().height()));
        bringSubviewToFront(tableHeaderView_);
    }
    if (tableFooterView_) {
        // With no sections, the footer sits right under the table header.
        const double top = sections_.empty() ? sectionsTop_ : sections_.back().bottom;
        tableFooterView_->setFrame(Rect(0, top, width, tableFooterView_->frame().height()));
    }
}

// Uses the delegate's view if it gives one, else a view with the section's title in a label 15
// points from the left. With no title it is an empty view with no background.
std::shared_ptr<View> TableView::makeSupplementaryView(long section, bool header) {
    auto d = delegate_.lock();
    std::shared_ptr<View> view = d ? (header ? d->viewForHeaderInSection(*this, section)
                                             : d->viewForFooterInSection(*this, section))
                                   : nullptr;
    if (view) return view;
    auto ds = dataSource_.lock();
    std::optional<std::string> title =
        ds ? (header ? ds->titleForHeaderInSection(*this, section) : ds->titleForFooterInSection(*this, section))
           : std::nullopt;
    auto plain = std::make_shared<View>();
    if (style_ == TableViewStyle::Plain && title) plain->setBackgroundColor(kHeaderBackground);
    if (title) {
        auto label = std::make_shared<Label>(Rect(15, 0, bounds().width() - 30, 0));
        label->setText(*title);
        label->setFont(style_ == TableViewStyle::Plain ? Font::boldSystemFont(14) : Font::systemFont(13));
        label->setTextColor(style_ == TableViewStyle::Plain ? Color::black() : Color::fromRGB255(109, 109, 114));
        label->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
        plain->addSubview(label);
    }
    return plain;
}

// tiling_ stops the calls made here from tiling again. keepAlive holds the table while data source
// and delegate callbacks run.
void TableView::tile() {
    if (tiling_) return;
    auto keepAlive = weak_from_this().lock();
    ensureGeometry();
    tiling_ = true;
    auto ds = dataSource_.lock();
    auto d = delegate_.lock();
    const Rect visibleRect = bounds();
    const double width = visibleRect.width();

    // Rows in view.
    std::vector<IndexPath> needed;
    if (ds) {
        for (long s = 0; s < static_cast<long>(sections_.size()); ++s) {
            const auto& g = sections_[static_cast<std::size_t>(s)];
            if (g.bottom <= visibleRect.minY() || g.top >= visibleRect.maxY()) continue;
            // upper_bound finds the first row starting below the top edge, and the one before it
            // holds that edge. With rowTops {0, 44, 88} and minY 50 it lands on 88, so r is 1.
            auto first = std::upper_bound(g.rowTops.begin(), g.rowTops.end(), visibleRect.minY());
            std::size_t r = first == g.rowTops.begin() ? 0 : static_cast<std::size_t>(first - g.rowTops.begin()) - 1;
            for (; r < g.rowTops.size() && g.rowTops[r] < visibleRect.maxY(); ++r) {
                // Skips zero-height rows and rows that end at or above the top edge.
                if (g.rowHeights[r] <= 0 || g.rowTops[r] + g.rowHeights[r] <= visibleRect.minY()) continue;
                needed.push_back(IndexPath{s, static_cast<long>(r)});
            }
        }
    }
    for (auto it = visible_.begin(); it != visible_.end();) {
        // binary_search needs `needed` sorted in IndexPath order; it is filled section by section,
        // row by row.
        if (!std::binary_search(needed.begin(), needed.end(), it->first)) {
            enqueue(it->second);
            it = visible_.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& ip : needed) {
        const auto& g = sections_[static_cast<std::size_t>(ip.section)];
        const Rect frame(0, g.rowTops[static_cast<std::size_t>(ip.row)], width,
                         g.rowHeights[static_cast<std::size_t>(ip.row)]);
        auto found = visible_.find(ip);
        std::shared_ptr<TableViewCell> cell;
        // A cell already in view only gets its frame again, in case the rows above changed height.
        if (found != visible_.end()) {
            cell = found->second;
            cell->setFrame(frame);
            continue;
        }
        cell = ds->cellForRowAtIndexPath(*this, ip);
        // A reload marks the geometry invalid, so the cached rows and sections can no longer be
        // trusted.
        if (!geometryValid_) break;  // the data source reloaded while answering
        if (!cell) cell = std::make_shared<TableViewCell>();
        // A cell still held by another view is taken out of it before it is placed here.
        if (cell->superview() && cell->superview().get() != this) cell->removeFromSuperview();
        for (auto& [other, c] : visible_)
            if (c == cell) {  // the same cell handed out twice: the earlier row loses it
                visible_.erase(other);
                break;
            }
        cell->tableView_ = std::static_pointer_cast<TableView>(keepAlive);
        cell->setFrame(frame);
        cell->setShowsSeparator(separatorStyle_ == TableViewCellSeparatorStyle::SingleLine, separatorColor_,
                                separatorInset_);
        // The cell's selected state is restored from selected_, which outlives its cells.
        cell->setSelected(isSelected(ip));
        // An upper row stays in front of the rows below it, whatever order they came into view in: a cell's
        // drawing may hang over its bottom edge (a hairline) and the row below must not cover it. A new cell goes
        // just in front of the nearest row below it in view, or behind everything when there is none.
        if (const auto below = visible_.upper_bound(ip); below != visible_.end())
            insertSubviewAbove(cell, below->second);
        else if (cell->superview().get() != this)
            insertSubview(cell, 0);
        visible_[ip] = cell;
        // The delegate hears of the cell only after it has its frame, separator, selection and
        // place.
        if (d) d->willDisplayCell(*this, *cell, ip);
    }

    // Section headers and footers in view; plain-style headers stick to the top while their section shows.
    const double top = visibleRect.minY() + adjustedContentInset().top;
    for (long s = 0; s < static_cast<long>(sections_.size()); ++s) {
        const auto& g = sections_[static_cast<std::size_t>(s)];
        const bool show = g.bottom > visibleRect.minY() && g.top < visibleRect.maxY();
        auto place = [&](std::map<long, std::shared_ptr<View>>& map, bool header) {
            const double h = header ? g.headerHeight : g.footerHeight;
            auto it = map.find(s);
            if (!show || h <= 0) {
                if (it != map.end()) {
                    it->second->removeFromSuperview();
                    map.erase(it);
                }
                return;
            }
            std::shared_ptr<View> view = it != map.end() ? it->second : makeSupplementaryView(s, true == header);
            if (!view) return;
            double y = header ? g.top : g.footerTop;
            if (header && style_ == TableViewStyle::Plain)
                y = std::max(g.top, std::min(top, g.footerTop - h));
            view->setFrame(Rect(0, y, width, h));
            if (view->superview().get() != this) addSubview(view);
            map[s] = view;
        };
        place(headers_, true);
        place(footers_, false);
    }
    // Headers go in front so a pinned header covers the rows scrolling under it.
    for (auto& [s, v] : headers_) bringSubviewToFront(v);
    // Runs last so the table header ends up in front of everything above.
    placeTableHeaderAndFooter();
    tiling_ = false;
}

void TableView::layoutSubviews() {
    ScrollView::layoutSubviews();
    tile();
}

void TableView::didScroll() {
    if (!tiling_) tile();
}

bool TableView::isSelected(const IndexPath& indexPath) const {
    return std::find(selected_.begin(), selected_.end(), indexPath) != selected_.end();
}

long TableView::numberOfSections() {
    ensureGeometry();
    return static_cast<long>(sections_.size());
}

long TableView::numberOfRowsInSection(long section) {
    ensureGeometry();
    if (section < 0 || section >= static_cast<long>(sections_.size())) return 0;
    return static_cast<long>(sections_[static_cast<std::size_t>(section)].rowTops.size());
}

Rect TableView::rectForSection(long section) {
    ensureGeometry();
    if (section < 0 || section >= static_cast<long>(sections_.size())) return {};
    const auto& g = sections_[static_cast<std::size_t>(section)];
    return Rect(0, g.top, bounds().width(), g.bottom - g.top);
}

Rect TableView::rectForRowAtIndexPath(const IndexPath& ip) {
    ensureGeometry();
    if (ip.section < 0 || ip.section >= static_cast<long>(sections_.size())) return {};
    const auto& g = sections_[static_cast<std::size_t>(ip.section)];
    if (ip.row < 0 || ip.row >= static_cast<long>(g.rowTops.size())) return {};
    return Rect(0, g.rowTops[static_cast<std::size_t>(ip.row)], bounds().width(),
                g.rowHeights[static_cast<std::size_t>(ip.row)]);
}

Rect TableView::rectForHeaderInSection(long section) {
    ensureGeometry();
    if (section < 0 || section >= static_cast<long>(sections_.size())) return {};
    const auto& g = sections_[static_cast<std::size_t>(section)];
    return Rect(0, g.top, bounds().width(), g.headerHeight);
}

Rect TableView::rectForFooterInSection(long section) {
    ensureGeometry();
    if (section < 0 || section >= static_cast<long>(sections_.size())) return {};
    const auto& g = sections_[static_cast<std::size_t>(section)];
    return Rect(0, g.footerTop, bounds().width(), g.footerHeight);
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point) {
    ensureGeometry();
    for (long s = 0; s < static_cast<long>(sections_.size()); ++s) {
        const auto& g = sections_[static_cast<std::size_t>(s)];
        if (point.y < g.top || point.y >= g.bottom) continue;
        for (std::size_t r = 0; r < g.rowTops.size(); ++r)
            if (point.y >= g.rowTops[r] && point.y < g.rowTops[r] + g.rowHeights[r])
                return IndexPath{s, static_cast<long>(r)};
    }
    return std::nullopt;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const {
    for (auto& [ip, c] : visible_)
        if (c.get() == &cell) return ip;
    return std::nullopt;
}

// These accessors tile first, so the answers match the current offset and data.
std::vector<IndexPath> TableView::indexPathsForVisibleRows() {
    tile();
    std::vector<IndexPath> out;
    for (auto& [ip, c] : visible_) out.push_back(ip);
    return out;
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() {
    tile();
    std::vector<std::shared_ptr<TableViewCell>> out;
    for (auto& [ip, c] : visible_) out.push_back(c);
    return out;
}

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(const IndexPath& indexPath) {
    tile();
    auto it = visible_.find(indexPath);
    return it == visible_.end() ? nullptr : it->second;
}

std::shared_ptr<View> TableView::headerViewForSection(long section) {
    tile();
    auto it = headers_.find(section);
    return it == headers_.end() ? nullptr : it->second;
}

std::shared_ptr<View> TableView::footerViewForSection(long section) {
    tile();
    auto it = footers_.find(section);
    return it == footers_.end() ? nullptr : it->second;
}

void TableView::selectRowAtIndexPath(const std::optional<IndexPath>& indexPath, bool animated,
                                     TableViewScrollPosition scrollPosition) {
    // Clears the other rows when single selection is on or no path is given. It loops over a copy
    // because deselect erases from selected_.
    if (!allowsMultipleSelection_ || !indexPath) {
        for (auto& ip : std::vector<IndexPath>(selected_))
            if (!indexPath || ip != *indexPath) deselectRowAtIndexPath(ip, false);
    }
    if (!indexPath) return;
    // Index paths out of range are ignored once the earlier selection has been cleared.
    if (indexPath->section < 0 || indexPath->section >= numberOfSections() || indexPath->row < 0 ||
        indexPath->row >= numberOfRowsInSection(indexPath->section))
        return;
    if (!isSelected(*indexPath)) selected_.push_back(*indexPath);
    if (auto it = visible_.find(*indexPath); it != visible_.end()) it->second->setSelected(true, animated);
    if (scrollPosition != TableViewScrollPosition::None) scrollToRowAtIndexPath(*indexPath, scrollPosition, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath& indexPath, bool animated) {
    selected_.erase(std::remove(selected_.begin(), selected_.end(), indexPath), selected_.end());
    if (auto it = visible_.find(indexPath); it != visible_.end()) it->second->setSelected(false, animated);
}

// Returns the smallest selected index path, not the most recently selected one.
std::optional<IndexPath> TableView::indexPathForSelectedRow() const {
    if (selected_.empty()) return std::nullopt;
    return *std::min_element(selected_.begin(), selected_.end());
}

void TableView::selectRowAsUser(const IndexPath& indexPath) {
    if (!allowsSelection_) return;
    auto keepAlive = weak_from_this().lock();
    auto d = delegate_.lock();
    if (d && !d->shouldHighlightRowAtIndexPath(*this, indexPath)) return;
    // With multiple selection, tapping a selected row toggles it off. Otherwise the delegate hears
    // of each deselection before the new selection.
    if (allowsMultipleSelection_ && isSelected(indexPath)) {
        deselectRowAtIndexPath(indexPath, false);
        if (d) d->didDeselectRowAtIndexPath(*this, indexPath);
        return;
    }
    if (!allowsMultipleSelection_) {
        for (auto& ip : std::vector<IndexPath>(selected_)) {
            if (ip == indexPath) continue;
            deselectRowAtIndexPath(ip, false);
            if (d) d->didDeselectRowAtIndexPath(*this, ip);
        }
    }
    selectRowAtIndexPath(indexPath, false, TableViewScrollPosition::None);
    if (d) d->didSelectRowAtIndexPath(*this, indexPath);
}

void TableView::scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position, bool animated) {
    const Rect row = rectForRowAtIndexPath(indexPath);
    // An index path out of range yields an empty rect and ends the call here.
    if (row.isEmpty()) return;
    const Rect b = bounds();
    Point offset = b.origin;
    switch (position) {
    case TableViewScrollPosition::Top:
        // Example: a row at y 500 with a top inset of 64 gives an offset of 436, which is then
        // kept between the resting ends.
        offset.y = row.minY() - adjustedContentInset().top;
        break;
    case TableViewScrollPosition::Middle:
        offset.y = row.midY() - b.height() / 2;
        break;
    case TableViewScrollPosition::Bottom:
        offset.y = row.maxY() - b.height();
        break;
    case TableViewScrollPosition::None:
        scrollRectToVisible(row, animated);
        return;
    }
    const Point min = minContentOffset(), max = maxContentOffset();
    offset.y = std::clamp(offset.y, min.y, max.y);
    setContentOffset(offset, animated);
}

bool TableView::canEditRowAtIndexPath(const IndexPath& indexPath) {
    if (auto ds = dataSource_.lock())
        if (auto answer = ds->canEditRowAtIndexPath(*this, indexPath)) return *answer;
    return false;
}

TableViewCellEditingStyle TableView::editingStyleForRowAtIndexPath(const IndexPath& indexPath) {
    if (!canEditRowAtIndexPath(indexPath)) return TableViewCellEditingStyle::None;
    if (auto d = delegate_.lock())
        if (auto style = d->editingStyleForRowAtIndexPath(*this, indexPath)) return *style;
    // Editable rows default to Delete when the delegate gives no style.
    return TableViewCellEditingStyle::Delete;
}

void TableView::touchesBegan(const TouchSet& touches, const Event&) {
    touchedRow_.reset();
    if (touches.empty() || !allowsSelection_) return;
    // Only the first touch counts.
    auto ip = indexPathForRowAtPoint(touches.front()->locationInView(this));
    if (!ip) return;
    if (auto d = delegate_.lock(); d && !d->shouldHighlightRowAtIndexPath(*this, *ip)) return;
    touchedRow_ = ip;
    if (auto it = visible_.find(*ip); it != visible_.end()) it->second->setHighlighted(true);
}

// The highlight stays while the touch moves; the check happens on lift.
void TableView::touchesMoved(const TouchSet&, const Event&) {}

void TableView::touchesEnded(const TouchSet& touches, const Event&) {
    auto row = touchedRow_;
    touchedRow_.reset();
    if (!row) return;
    if (auto it = visible_.find(*row); it != visible_.end()) it->second->setHighlighted(false);
    if (touches.empty()) return;
    auto ip = indexPathForRowAtPoint(touches.front()->locationInView(this));
    // A row is selected only when the touch lifts inside the row where it began.
    if (ip && *ip == *row) selectRowAsUser(*row);
}

void TableView::touchesCancelled(const TouchSet&, const Event&) {
    if (touchedRow_)
        if (auto it = visible_.find(*touchedRow_); it != visible_.end()) it->second->setHighlighted(false);
    touchedRow_.reset();
}

}  // namespace platform::ui
