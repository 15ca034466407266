/*
 * Draws one or more line series over shared x slots. strokeChart pulls everything from the weakly
 * held data source into cached fields (labels, parsed values, colours, range, band and per-series
 * flags) and asks for a redraw. draw reads only those caches, so changes in the data source show
 * only after strokeChart runs again. pointFor maps a slot index and a value into the plot
 * rectangle left inside the axis margins; axis-independent marks such as the band, lines, dots and
 * max/min labels are all placed through it.
 */
#include "platform/ui/controls/LineChartView.h"

#include "platform/ui/graphics/Painter.h"
#include "platform/ui/graphics/Path.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/TextLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace platform::ui {

namespace {

constexpr double kLeftAxis = 30;
constexpr double kBottomAxis = 20;
constexpr double kTopMargin = 10;
constexpr double kRightMargin = 10;

// Leading spaces are skipped, but the rest must parse completely as a finite number; anything else
// counts as 0. For example, " 7" gives 7, while "7 ", "abc" and "inf" give 0.
double valueOf(const std::string& text) {
    double v = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin < end && *begin == ' ') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, v);
    if (ec != std::errc() || ptr != end || !std::isfinite(v)) return 0;
    return v;
}

// Used in turn, by series index modulo 3, for series that get no colour from the data source.
const Color kDefaultColors[] = {Color::fromRGB255(77, 186, 122), Color::fromRGB255(245, 94, 78),
                                Color::fromRGB255(119, 107, 95)};

}  // namespace

LineChartView::LineChartView(const Rect& frame, std::weak_ptr<LineChartDataSource> dataSource)
    : View(frame), dataSource_(std::move(dataSource)) {}

void LineChartView::showInView(const std::shared_ptr<View>& view) {
    // A null view still strokes the chart, without adding it anywhere.
    if (view) view->addSubview(sharedFromThis());
    strokeChart();
}

void LineChartView::strokeChart() {
    setNeedsDisplay();
    stroked_ = true;
    // All caches are cleared first, so a data source that has gone away leaves an empty chart
    // rather than stale data.
    xLabels_.clear();
    series_.clear();
    colors_.clear();
    mark_.reset();
    horizontalLines_.clear();
    maxMin_.clear();
    range_ = {};
    auto ds = dataSource_.lock();
    if (!ds) return;
    xLabels_ = ds->chartXLabels(*this);
    for (const auto& values : ds->chartYValues(*this)) {
        std::vector<double> numbers;
        numbers.reserve(values.size());
        for (const auto& v : values) numbers.push_back(valueOf(v));
        series_.push_back(std::move(numbers));
    }
    colors_ = ds->chartColors(*this);
    // A supplied range is used only when both ends are finite. Otherwise the range spans every
    // parsed value, and with no values at all it keeps its default.
    if (auto r = ds->chartValueRange(*this); r && std::isfinite(r->max) && std::isfinite(r->min)) {
        range_ = *r;
    } else {
        bool any = false;
        for (const auto& s : series_)
            for (double v : s) {
                range_.max = any ? std::max(range_.max, v) : v;
                range_.min = any ? std::min(range_.min, v) : v;
                any = true;
            }
    }
    mark_ = ds->chartMarkRange(*this);
    // Flags are queried once per series and stored in series order.
    for (std::size_t i = 0; i < series_.size(); ++i) {
        horizontalLines_.push_back(ds->chartShowsHorizontalLine(*this, i));
        maxMin_.push_back(ds->chartShowsMaxMin(*this, i));
    }
}

bool LineChartView::showsHorizontalLine(std::size_t series) const {
    // Series beyond the stored flags read as false.
    return series < horizontalLines_.size() && horizontalLines_[series];
}

bool LineChartView::showsMaxMin(std::size_t series) const { return series < maxMin_.size() && maxMin_[series]; }

Rect LineChartView::plotRect(const Rect& bounds) const {
    // Bounds of 300 by 200 give a plot at (30, 10) sized 260 by 170; sizes never go negative.
    return Rect(kLeftAxis, kTopMargin, std::max(0.0, bounds.width() - kLeftAxis - kRightMargin),
                std::max(0.0, bounds.height() - kTopMargin - kBottomAxis));
}

Point LineChartView::pointFor(std::size_t index, double value) const {
    const Rect plot = plotRect(bounds());
    // The width is split into one slot per x label (at least one), and each point sits in the
    // middle of its slot: a 200-wide plot with four labels puts index 1 at minX + 75.
    const std::size_t count = std::max<std::size_t>(xLabels_.size(), 1);
    const double step = plot.width() / static_cast<double>(count);
    const double span = range_.max - range_.min;
    // Values outside the range are pinned to its edges, and a zero or negative span puts every
    // point on the bottom line.
    const double share = span > 0 ? std::clamp((value - range_.min) / span, 0.0, 1.0) : 0;
    return {plot.minX() + step * (static_cast<double>(index) + 0.5), plot.maxY() - share * plot.height()};
}

void LineChartView::draw(Painter& painter, const Rect& bounds) const {
    const Rect plot = plotRect(bounds);
    const Color axis = Color::fromRGB255(200, 200, 200);
    const Font font = Font::systemFont(10);
    // Axis lines and y labels (min, middle, max).
    painter.fillRect(Rect(plot.minX(), plot.maxY(), plot.width(), 0.5), axis);
    painter.fillRect(Rect(plot.minX(), plot.minY(), 0.5, plot.height()), axis);
    for (int i = 0; i <= 2; ++i) {
        // Labels for min, middle and max: a range of 0 to 100 gives "0", "50" and "100" at the
        // bottom, middle and top, right-aligned in the left margin.
        const double v = range_.min + (range_.max - range_.min) * i / 2.0;
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        auto layout = TextLayout::create(text, font, kLeftAxis - 4, 1, TextAlignment::Right);
        const double y = plot.maxY() - plot.height() * i / 2.0 - layout.size().height / 2;
        painter.drawText(layout, Point{0, y}, Color::gray());
    }
    // The band runs from the mark's max (top) down to its min, and is drawn only when the range
    // has a positive span.
    if (mark_ && range_.max > range_.min) {
        const double top = pointFor(0, mark_->max).y, bottom = pointFor(0, mark_->min).y;
        painter.fillRect(Rect(plot.minX(), top, plot.width(), bottom - top), Color(0.5, 0.5, 0.5, 0.1));
    }
    const double step = plot.width() / static_cast<double>(std::max<std::size_t>(xLabels_.size(), 1));
    for (std::size_t i = 0; i < xLabels_.size(); ++i) {
        auto layout = TextLayout::create(xLabels_[i], font, step, 1, TextAlignment::Center);
        painter.drawText(layout, Point{plot.minX() + step * static_cast<double>(i), plot.maxY() + 4}, Color::gray());
    }
    for (std::size_t s = 0; s < series_.size(); ++s) {
        const Color color = s < colors_.size() ? colors_[s] : kDefaultColors[s % 3];
        const auto& values = series_[s];
        // Empty series are skipped, which also keeps the mean below from dividing by zero.
        if (values.empty()) continue;
        Path line;
        for (std::size_t i = 0; i < values.size(); ++i) {
            const Point p = pointFor(i, values[i]);
            if (i == 0)
                line.moveTo(p);
            else
                line.lineTo(p);
        }
        painter.strokePath(line, 2, color);
        // Dots are drawn after the stroke so they sit on top of the line.
        for (std::size_t i = 0; i < values.size(); ++i) {
            const Point p = pointFor(i, values[i]);
            painter.fillPath(Path::ovalIn(Rect(p.x - 3, p.y - 3, 6, 6)), color);
        }
        if (showsHorizontalLine(s)) {
            double mean = 0;
            for (double v : values) mean += v;
            // The mean line goes through pointFor, so a mean outside the range sits on the plot
            // edge.
            mean /= static_cast<double>(values.size());
            painter.fillRect(Rect(plot.minX(), pointFor(0, mean).y, plot.width(), 0.5), color.withAlpha(0.5));
        }
        if (showsMaxMin(s)) {
            // std::minmax_element yields the first smallest and the last largest value, so with
            // ties only one point of each is labelled.
            const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
            for (auto it : {lo, hi}) {
                const auto index = static_cast<std::size_t>(it - values.begin());
                char text[32];
                std::snprintf(text, sizeof text, "%g", *it);
                auto layout = TextLayout::create(text, font);
                const Point p = pointFor(index, *it);
                // Each label is centred above its point, 4 points clear of it.
                painter.drawText(layout, Point{p.x - layout.size().width / 2, p.y - layout.size().height - 4}, color);
            }
        }
    }
}

}  // namespace platform::ui
