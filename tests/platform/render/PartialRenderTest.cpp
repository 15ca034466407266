// Drawing only what changed: a sequence of changes, each drawn as the window host draws it (the parts the marked
// views cover over the kept frame, or the whole frame when the marks say so), shows just what a whole render of
// the same tree shows, pixel for pixel; and a change of a view's drawing alone is drawn as parts, not as a whole.

#include "platform/foundation/Environment.h"
#include "platform/render/Renderer.h"
#include "platform/ui/controllers/Window.h"
#include "platform/ui/graphics/Painter.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/views/DisplayMarks.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/views/View.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace platform::ui;
using platform::render::PixelRect;
using platform::render::Renderer;
using platform::render::RenderSurface;

std::shared_ptr<View> box(Rect frame, Color color) {
    auto v = std::make_shared<View>(frame);
    v->setBackgroundColor(color);
    return v;
}

// A view that draws in its bounds and says nothing of where (as a text field does): a frame and a mark.
class Stamp : public View {
public:
    using View::View;
    void setOn(bool on) {
        on_ = on;
        setNeedsDisplay();
    }
    void draw(Painter& painter, const Rect& bounds) const override {
        painter.strokeRect(bounds.insetBy(0.5, 0.5), 1, Color::black());
        if (on_) painter.fillRect({bounds.width() / 3, 4, 1.5, bounds.height() - 8}, Color::blue());
    }

private:
    bool on_ = false;
};

class PartialRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        window->setBackgroundColor(Color::white());
        window->addSubview(header);
        header->addSubview(title);
        title->setText("商户 12:00");
        window->addSubview(card);
        card->addSubview(spill);  // reaches outside the card
        card->addSubview(note);
        note->setText("报名统计");
        window->addSubview(turned);
        turned->setTransform(AffineTransform::makeRotation(std::numbers::pi / 7).scaled(1.3, 0.8));
        turned->addSubview(turnedLabel);
        turnedLabel->setText("旋转");
        window->addSubview(fading);
        window->addSubview(stamp);
        window->makeKeyAndVisible();
        size = Screen::main().bounds().size;
        scale = Screen::main().scale();
        window->layoutIfNeeded();
        // The first frame is whole.
        draw();
    }

    std::vector<std::shared_ptr<View>> roots() const { return {window}; }
    // Draws what changed since the last draw as the window host does; returns the parts drawn (none: whole).
    std::optional<std::vector<PixelRect>> draw() {
        window->layoutIfNeeded();
        const auto changes = DisplayMarks::shared().takeChanges();
        std::optional<std::vector<PixelRect>> parts;
        if (!changes.wholeDisplay) parts = renderer.changedParts(changes.views, roots(), scale);
        if (!parts || !renderer.renderStackParts(kept, *parts, roots(), size, scale, true)) {
            renderer.renderStack(kept, roots(), size, scale, true);
            return std::nullopt;
        }
        return parts;
    }
    // Pixels where the kept frame differs from a whole render by a renderer new to the tree.
    int differences() const {
        Renderer fresh;
        const RenderSurface whole = fresh.renderStack(roots(), size, scale, true);
        if (whole.width() != kept.width() || whole.height() != kept.height()) return -1;
        int count = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x) count += whole.pixel(x, y) == kept.pixel(x, y) ? 0 : 1;
        return count;
    }

    platform::EnvironmentScope environment;
    std::shared_ptr<Window> window = std::make_shared<Window>();
    std::shared_ptr<View> header = box({0, 0, 320, 64}, Color::fromRGB255(20, 20, 30));
    std::shared_ptr<Label> title = std::make_shared<Label>(Rect{10, 24, 200, 30});
    std::shared_ptr<View> card = box({20, 100, 200, 120}, Color::fromRGB255(240, 240, 200));
    std::shared_ptr<View> spill = box({150, 80, 90, 70}, Color::red());
    std::shared_ptr<Label> note = std::make_shared<Label>(Rect{10, 10, 120, 24});
    std::shared_ptr<View> turned = box({60, 300, 120, 60}, Color::fromRGB255(200, 230, 255));
    std::shared_ptr<Label> turnedLabel = std::make_shared<Label>(Rect{5, 5, 100, 30});
    std::shared_ptr<View> fading = box({200, 330, 80, 80}, Color::green());
    std::shared_ptr<Stamp> stamp = std::make_shared<Stamp>(Rect{30, 440, 200, 36});
    Renderer renderer;
    RenderSurface kept;
    Size size;
    double scale = 2;
};

TEST_F(PartialRenderTest, EachChangeDrawnInPartsShowsWhatAWholeRenderShows) {
    ASSERT_EQ(differences(), 0);
    struct Case {
        std::string name;
        std::function<void()> change;
        bool inParts;  // drawn as parts of the frame, not whole
    } cases[] = {
        {"a label's text", [&] { note->setText("报名统计 23"); }, true},
        {"a background colour", [&] { card->setBackgroundColor(Color::fromRGB255(250, 200, 200)); }, true},
        {"a view hidden with a subview reaching out", [&] { card->setHidden(true); }, true},
        {"shown again", [&] { card->setHidden(false); }, true},
        {"clipping its subviews", [&] { card->setClipsToBounds(true); }, true},
        {"no longer clipping", [&] { card->setClipsToBounds(false); }, true},
        {"half faded", [&] { fading->setAlpha(0.4); }, true},
        {"a label's text under a turn and a stretch", [&] { turnedLabel->setText("旋转了"); }, true},
        {"a caret's blink in a view drawing in its bounds", [&] { stamp->setOn(true); }, true},
        {"and back", [&] { stamp->setOn(false); }, true},
        {"under the status strip: dark to light", [&] { header->setBackgroundColor(Color::white()); }, true},
        {"and back to dark", [&] { header->setBackgroundColor(Color::fromRGB255(20, 20, 30)); }, true},
        {"two changes apart", [&] { title->setText("商户"); fading->setBackgroundColor(Color::blue()); }, true},
        {"a view outside every window", [&] { box({0, 0, 10, 10}, Color::red())->setBackgroundColor(Color::blue()); },
         true},
        {"a move", [&] { spill->setFrame({100, 60, 90, 70}); }, false},
        {"a view removed", [&] { spill->removeFromSuperview(); }, false},
        {"a shadow", [&] { fading->setLayerShadowOpacity(0.5); }, false},
        {"the shadow gone", [&] { fading->setLayerShadowOpacity(0); }, false},
    };
    for (const auto& c : cases) {
        c.change();
        const auto parts = draw();
        EXPECT_EQ(parts.has_value(), c.inParts) << c.name;
        EXPECT_EQ(differences(), 0) << c.name;
    }
}

TEST_F(PartialRenderTest, AChangeOfOneViewsDrawingCoversThatViewOnly) {
    stamp->setOn(true);
    const auto parts = draw();
    ASSERT_TRUE(parts);
    ASSERT_EQ(parts->size(), 1u);
    // The stamp's bounds in device pixels, rounded out with a pixel around for antialiasing.
    EXPECT_EQ(parts->front(), (PixelRect{static_cast<int>(30 * scale) - 1, static_cast<int>(440 * scale) - 1,
                                         static_cast<int>(200 * scale) + 2, static_cast<int>(36 * scale) + 2}));
    // Nothing changed since: nothing to draw.
    const auto none = draw();
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

}  // namespace
