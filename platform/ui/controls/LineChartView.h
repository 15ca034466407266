#pragma once
// A line chart drawn from a data source: x labels along the bottom, one line per series of values (given as
// texts; a text that is not a number counts as 0), series colours, the value range of the y axis, an optional
// marked band, and per series a horizontal mean line and max/min marks. The chart asks its data source for
// everything when it is stroked (strokeChart, or showInView).

#include "platform/ui/views/View.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

class LineChartView;

struct ChartRange {
    double max = 0;
    double min = 0;
    bool operator==(const ChartRange&) const = default;
};

class LineChartDataSource {
public:
    virtual ~LineChartDataSource() = default;
    virtual std::vector<std::string> chartXLabels(LineChartView&) = 0;
    virtual std::vector<std::vector<std::string>> chartYValues(LineChartView&) = 0;
    // Optional (defaults: the chart's own colours, the values' range, no band, no lines, no marks).
    virtual std::vector<Color> chartColors(LineChartView&) { return {}; }
    virtual std::optional<ChartRange> chartValueRange(LineChartView&) { return std::nullopt; }
    virtual std::optional<ChartRange> chartMarkRange(LineChartView&) { return std::nullopt; }
    virtual bool chartShowsHorizontalLine(LineChartView&, std::size_t /*series*/) { return false; }
    virtual bool chartShowsMaxMin(LineChartView&, std::size_t /*series*/) { return false; }
};

class LineChartView : public View {
    PLATFORM_CLASS(LineChartView, View)
public:
    explicit LineChartView(const Rect& frame = Rect(), std::weak_ptr<LineChartDataSource> dataSource = {});

    void setDataSource(std::weak_ptr<LineChartDataSource> dataSource) { dataSource_ = std::move(dataSource); }
    std::shared_ptr<LineChartDataSource> dataSource() const { return dataSource_.lock(); }

    // Adds the chart to `view` and strokes it.
    void showInView(const std::shared_ptr<View>& view);
    // Asks the data source for everything and keeps the answers for drawing.
    void strokeChart();

    // What the last stroke read.
    const std::vector<std::string>& xLabels() const { return xLabels_; }
    const std::vector<std::vector<double>>& series() const { return series_; }
    const std::vector<Color>& colors() const { return colors_; }
    ChartRange valueRange() const { return range_; }
    const std::optional<ChartRange>& markRange() const { return mark_; }
    bool showsHorizontalLine(std::size_t series) const;
    bool showsMaxMin(std::size_t series) const;
    bool isStroked() const { return stroked_; }

    // Where a value point is drawn in the chart's bounds.
    Point pointFor(std::size_t index, double value) const;
    void draw(Painter& painter, const Rect& bounds) const override;

private:
    Rect plotRect(const Rect& bounds) const;

    std::weak_ptr<LineChartDataSource> dataSource_;
    std::vector<std::string> xLabels_;
    std::vector<std::vector<double>> series_;
    std::vector<Color> colors_;
    ChartRange range_;
    std::optional<ChartRange> mark_;
    std::vector<bool> horizontalLines_;
    std::vector<bool> maxMin_;
    bool stroked_ = false;
};

}  // namespace platform::ui
