#pragma once
// A vector path for painters: move/line/arc/curve/close segments in points.

#include "platform/ui/geometry/Geometry.h"

#include <vector>

namespace platform::ui {

class Path {
public:
    enum class Op { Move, Line, Arc, Curve, Close };
    struct Element {
        Op op;
        Point p;           // Move/Line: the point; Arc: the centre; Curve: the end point
        Point c1, c2;      // Curve: control points
        double radius = 0; // Arc
        double startAngle = 0, endAngle = 0;  // Arc, radians
        bool clockwise = true;                // Arc, in the y-down coordinate system
    };

    void moveTo(Point p) { elements_.push_back({Op::Move, p, {}, {}}); }
    void lineTo(Point p) { elements_.push_back({Op::Line, p, {}, {}}); }
    void curveTo(Point end, Point c1, Point c2) { elements_.push_back({Op::Curve, end, c1, c2}); }
    void arc(Point center, double radius, double startAngle, double endAngle, bool clockwise = true) {
        elements_.push_back({Op::Arc, center, {}, {}, radius, startAngle, endAngle, clockwise});
    }
    void close() { elements_.push_back({Op::Close, {}, {}, {}}); }

    static Path rect(const Rect& r) {
        Path p;
        p.moveTo({r.minX(), r.minY()});
        p.lineTo({r.maxX(), r.minY()});
        p.lineTo({r.maxX(), r.maxY()});
        p.lineTo({r.minX(), r.maxY()});
        p.close();
        return p;
    }
    static Path ovalIn(const Rect& r);
    static Path roundedRect(const Rect& r, double radius);

    const std::vector<Element>& elements() const { return elements_; }
    bool isEmpty() const { return elements_.empty(); }

private:
    std::vector<Element> elements_;
};

}  // namespace platform::ui
