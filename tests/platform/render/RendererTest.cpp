// What the renderer draws for each view property, probed at single pixels of small trees.

#include "platform/foundation/Environment.h"
#include "platform/foundation/Application.h"
#include "platform/render/CairoPainter.h"
#include "platform/render/Renderer.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/graphics/Painter.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/views/View.h"
#include "platform/ui/controllers/Window.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <optional>
#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>

namespace {

using namespace platform::ui;
using platform::render::Pixel;
using platform::render::Renderer;
using platform::render::RenderSurface;

// Builds a plain view with a frame in points and a background colour; every scene in these tests
// is assembled from such boxes.
std::shared_ptr<View> box(Rect frame, Color color) {
    auto v = std::make_shared<View>(frame);
    v->setBackgroundColor(color);
    return v;
}

// A 40 x 40 white root holding what `fill` adds.
std::shared_ptr<View> scene(const std::function<void(View&)>& fill) {
    // The root is opaque white, so any probed pixel that nothing else covers reads white with
    // alpha 255; at scale 2 this 40-point root renders 80 pixels wide.
    auto root = box({0, 0, 40, 40}, Color::white());
    fill(*root);
    return root;
}

// One probe of a property: `fill` builds the scene under the white root, `probe` is a point in
// points (doubled into pixels by the test), and `expected` is compared channel by channel.
struct ProbeCase {
    const char* name;
    std::function<void(View&)> fill;
    Point probe;    // points
    Color expected;
};

// gtest prints a parameter through this overload, so a failing case is shown by its name rather
// than as raw bytes of a struct holding a std::function.
void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.name; }

const Color kRed = Color::red();
const Color kBlue = Color::blue();
const Color kWhite = Color::white();

const ProbeCase kCases[] = {
    {"UnmaskedChildSpillsOutsideItsParent",
     [](View& r) {
         auto p = box({0, 0, 20, 20}, kWhite);
         // The child spans 10..30 while its parent spans 0..20; the probe at 25,25 lies outside
         // the parent but inside the child, so red there means no clipping.
         p->addSubview(box({10, 10, 20, 20}, kRed));
         r.addSubview(p);
     },
     {25, 25}, kRed},
    {"MaskedParentClipsItsChild",
     [](View& r) {
         auto p = box({0, 0, 20, 20}, kWhite);
         // With masking on, the part of the child past 20,20 is cut away and the probe at 25,25
         // shows the white root instead.
         p->setMasksToBounds(true);
         p->addSubview(box({10, 10, 20, 20}, kRed));
         r.addSubview(p);
     },
     {25, 25}, kWhite},
    {"LaterSubviewIsOnTop",
     [](View& r) {
         r.addSubview(box({0, 0, 30, 30}, kRed));
         r.addSubview(box({10, 10, 30, 30}, kBlue));
     },
     {20, 20}, kBlue},
    {"HigherZPositionIsOnTopWhateverTheOrder",
     [](View& r) {
         auto first = box({0, 0, 30, 30}, kRed);
         // The red box is added first, so by order alone blue would cover 20,20; its z position of
         // 1 must lift it above the later blue box.
         first->setZPosition(1);
         r.addSubview(first);
         r.addSubview(box({10, 10, 30, 30}, kBlue));
     },
     {20, 20}, kRed},
    {"HiddenViewIsNotDrawn",
     [](View& r) {
         auto v = box({0, 0, 40, 40}, kRed);
         v->setHidden(true);
         r.addSubview(v);
     },
     {20, 20}, kWhite},
    {"GroupOpacityBlendsTheWholeSubtreeOnce",
     [](View& r) {
         auto group = std::make_shared<View>(Rect{0, 0, 40, 40});
         // At 20,20 blue covers red inside the group, and the group is blended over white once:
         // 0.5 blue + 0.5 white gives (0.5, 0.5, 1). Blending each box on its own would let red
         // through, giving about (0.5, 0.25, 0.75).
         group->setAlpha(0.5);
         group->addSubview(box({0, 0, 30, 30}, kRed));
         group->addSubview(box({10, 10, 30, 30}, kBlue));
         r.addSubview(group);
     },
     {20, 20}, Color(0.5, 0.5, 1)},
    {"ScaleTransformGrowsAboutTheCentre",
     [](View& r) {
         auto v = box({15, 15, 10, 10}, kRed);
         // The 10-point box centred on 20,20 grows to span 10..30 when scaled about its centre, so
         // 11,11 falls inside it.
         v->setTransform(AffineTransform::makeScale(2, 2));
         r.addSubview(v);
     },
     {11, 11}, kRed},
    {"RotationTurnsTheCornersAway",
     [](View& r) {
         auto v = box({10, 10, 20, 20}, kRed);
         // Turned by 45 degrees about 20,20, the square becomes a diamond whose points satisfy
         // |dx| + |dy| <= 14.14; the probe 11,11 gives 9 + 9 = 18, so it lies outside and shows
         // white.
         v->setTransform(AffineTransform::makeRotation(std::numbers::pi / 4));
         r.addSubview(v);
     },
     {11, 11}, kWhite},
    {"CornerRadiusRoundsTheBackground",
     [](View& r) {
         auto v = box({0, 0, 40, 40}, kRed);
         // The corner arc is centred on 12,12 with radius 12; the probe 1,1 is 11 * sqrt(2), about
         // 15.6, from that centre, so it lies outside the rounded background.
         v->setCornerRadius(12);
         r.addSubview(v);
     },
     {1, 1}, kWhite},
    {"BorderIsDrawnOverSubviews",
     [](View& r) {
         auto v = box({0, 0, 40, 40}, kWhite);
         // The probe 20,1 is inside the 4-point top border band, and the red subview covers the
         // whole view, so blue there shows the border is drawn last.
         v->setBorderWidth(4);
         v->setBorderColor(kBlue);
         v->addSubview(box({0, 0, 40, 40}, kRed));
         r.addSubview(v);
     },
     {20, 1}, kBlue},
    {"BoundsOriginScrollsTheContent",
     [](View& r) {
         auto v = std::make_shared<View>(Rect{0, 0, 40, 40});
         // A bounds origin of y 20 shifts content up by 20 points: the subview at y 20..30 in
         // bounds coordinates shows at 0..10, where the probe at y 5 finds it.
         v->setBounds({0, 20, 40, 40});
         v->addSubview(box({0, 20, 40, 10}, kRed));
         r.addSubview(v);
     },
     {20, 5}, kRed},
    {"LayerShadowDarkensBelowTheView",
     [](View& r) {
         auto v = box({10, 5, 20, 20}, kWhite);
         // The view spans y 5..25; with offset 6 and radius 0 its hard shadow spans 11..31, so y
         // 28 is shadow only, fully black at opacity 1.
         v->setLayerShadowOpacity(1);
         v->setLayerShadowRadius(0);
         v->setLayerShadowOffset({0, 6});
         v->setLayerShadowColor(Color::black());
         r.addSubview(v);
     },
     {20, 28}, Color::black()},
};

class RendererProbe : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(RendererProbe, PixelHasTheExpectedColour) {
    const ProbeCase& c = GetParam();
    auto root = scene(c.fill);
    Renderer renderer;
    // Scale 2 doubles every coordinate; the width check confirms the 40-point root became 80
    // pixels before probing.
    const RenderSurface s = renderer.render(*root, 2);
    ASSERT_EQ(s.width(), 80);
    const Pixel p = s.pixel(static_cast<int>(c.probe.x * 2), static_cast<int>(c.probe.y * 2));
    // A tolerance of 3 out of 255 absorbs rounding of the expected fractions, such as 0.5 * 255 =
    // 127.5.
    EXPECT_NEAR(p.r, c.expected.r * 255, 3) << c.name;
    EXPECT_NEAR(p.g, c.expected.g * 255, 3) << c.name;
    EXPECT_NEAR(p.b, c.expected.b * 255, 3) << c.name;
    EXPECT_EQ(p.a, 255) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Properties, RendererProbe, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The root has no background, so whatever it does not cover keeps alpha 0. At scale 3, pixel 25 is
// about 8.3 points, which is in the uncovered right half, while pixel 5 is in the red half.
TEST(RendererTest, PlainRootOutsideAWindowKeepsTransparency) {
    auto root = std::make_shared<View>(Rect{0, 0, 10, 10});
    root->addSubview(box({0, 0, 5, 10}, kRed));
    Renderer renderer;
    const RenderSurface s = renderer.render(*root, 3);
    ASSERT_EQ(s.width(), 30);
    EXPECT_EQ(s.pixel(25, 15).a, 0);
    EXPECT_EQ(s.pixel(5, 15), (Pixel{255, 0, 0, 255}));
    // A coordinate outside the surface reads as a default, all-zero Pixel rather than failing.
    EXPECT_EQ(s.pixel(-1, 0), Pixel{});
    EXPECT_EQ(s.rgba().size(), 30u * 30u * 4u);
}

// Only layoutSubviews can stretch the 1x1 box over the 20x20 root, and the root has no background,
// so blue at 15,15 proves that render lays out before drawing.
TEST(RendererTest, LayoutRunsBeforeDrawing) {
    struct Stretching : View {
        void layoutSubviews() override {
            for (auto& sub : subviews()) sub->setFrame(bounds());
        }
    };
    auto root = std::make_shared<Stretching>();
    root->setFrame({0, 0, 20, 20});
    root->addSubview(box({0, 0, 1, 1}, kBlue));
    Renderer renderer;
    const RenderSurface s = renderer.render(*root, 1);
    EXPECT_EQ(s.pixel(15, 15), (Pixel{0, 0, 255, 255}));
}

// Layering is background, then draw(), then subviews: green in the disc centre, red in the corner
// the oval leaves uncovered (1,38), and blue at 20,5 in the subview strip over the disc.
TEST(RendererTest, ViewContentIsDrawnInItsBoundsBetweenBackgroundAndSubviews) {
    struct Disc : View {
        void draw(Painter& painter, const Rect& bounds) const override {
            painter.fillPath(Path::ovalIn(bounds), Color::green());
        }
    };
    auto root = box({0, 0, 40, 40}, kWhite);
    auto disc = std::make_shared<Disc>();
    disc->setFrame({0, 0, 40, 40});
    disc->setBackgroundColor(kRed);
    disc->addSubview(box({0, 0, 40, 10}, kBlue));
    root->addSubview(disc);
    Renderer renderer;
    const RenderSurface s = renderer.render(*root, 1);
    EXPECT_EQ(s.pixel(20, 20), (Pixel{0, 255, 0, 255}));  // content over the background
    EXPECT_EQ(s.pixel(1, 38), (Pixel{255, 0, 0, 255}));   // background outside the disc
    EXPECT_EQ(s.pixel(20, 5), (Pixel{0, 0, 255, 255}));   // subview over the content
}

TEST(RendererTest, ViewsWhoseDrawingIsOutsideTheVisibleAreaAreNotAskedToDraw) {
    // A view that counts its drawings and says where it draws (its bounds, or, without an extent, anywhere).
    struct Counting : View {
        // drawingExtent returns the bounds when the extent is known and nullopt otherwise; the
        // renderer treats nullopt as possibly drawing anywhere and always asks for it.
        bool knowsExtent = true;
        mutable int drawn = 0;
        void draw(Painter&, const Rect&) const override { ++drawn; }
        std::optional<Rect> drawingExtent(const Rect& bounds) const override {
            return knowsExtent ? std::optional<Rect>(bounds) : std::nullopt;
        }
    };
    // A one-line label in a strip lower than its line: the text reaches past the bounds, above and below.
    struct CountingLabel : Label {
        mutable int drawn = 0;
        void draw(Painter& painter, const Rect& bounds) const override {
            ++drawn;
            Label::draw(painter, bounds);
        }
    };
    struct Case {
        const char* name;
        Rect frame;
        bool knowsExtent;
        bool drawn;
    } cases[] = {
        {"inside", {10, 10, 10, 10}, true, true},
        {"overlapping the edge", {35, 35, 10, 10}, true, true},
        {"below", {0, 60, 40, 10}, true, false},
        {"left", {-30, 0, 20, 40}, true, false},
        {"below, drawing anywhere", {0, 60, 40, 10}, false, true},
    };
    // Each case gets a fresh root and renderer, so a draw counted in one case cannot carry into
    // the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = box({0, 0, 40, 40}, kWhite);
        auto view = std::make_shared<Counting>();
        view->knowsExtent = c.knowsExtent;
        view->setFrame(c.frame);
        root->addSubview(view);
        Renderer renderer;
        renderer.render(*root, 1);
        EXPECT_EQ(view->drawn > 0, c.drawn);
    }

    // Subviews of a view outside are still drawn (they may lie inside), and so is a label whose text reaches in.
    auto root = box({0, 0, 40, 40}, kWhite);
    auto outside = std::make_shared<Counting>();
    outside->setFrame({0, 60, 40, 10});
    // The child sits at -60 within a view placed at y 60, so in root coordinates it covers 0..10;
    // blue at 5,5 shows a skipped view's subviews are still visited.
    auto child = box({0, -60, 10, 10}, kBlue);
    outside->addSubview(child);
    auto label = std::make_shared<CountingLabel>();
    // The label's strip covers y -6..-2, entirely above the root, but a 20-point "Hg" line is
    // taller than 4 points and reaches down into it, so the label must be drawn exactly once.
    label->setFrame({0, -6, 40, 4});
    label->setFont(Font::systemFont(20));
    label->setText("Hg");
    root->addSubview(outside);
    root->addSubview(label);
    Renderer renderer;
    const RenderSurface s = renderer.render(*root, 1);
    EXPECT_EQ(outside->drawn, 0);
    EXPECT_EQ(s.pixel(5, 5), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(label->drawn, 1);
}

// A fading view's group covers only what the view and its subviews paint (a hiding overlay over the whole window
// would otherwise cost a window-sized blend each frame). What is shown must not change: the same overlay drawn
// through a group of the whole window (a subclass that may paint anywhere) gives the same pixels.
TEST(RendererTest, AFadingOverlayDrawsTheSamePixelsThroughAGroupOfWhatItDraws) {
    platform::EnvironmentScope environment;
    struct PaintsAnywhere : View {};
    const auto sceneWith = [](std::shared_ptr<View> overlay) {
        auto root = box({0, 0, 120, 160}, kWhite);
        root->addSubview(box({10, 10, 60, 60}, kBlue));
        overlay->setFrame({0, 0, 120, 160});
        overlay->setAlpha(0.45);
        auto panel = box({30, 40, 50, 50}, Color(0, 0, 0, 0.8));
        panel->setCornerRadius(6);
        panel->setTransform(AffineTransform::makeRotation(0.3));
        auto spinner = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::WhiteLarge);
        spinner->setCenter({25, 20});
        spinner->startAnimating();
        panel->addSubview(spinner);
        auto label = std::make_shared<Label>(Rect{-10, 38, 70, 20});
        label->setText("Loading…");
        label->setTextColor(kWhite);
        panel->addSubview(label);
        auto clipped = box({90, 100, 20, 20}, kRed);
        clipped->setMasksToBounds(true);
        clipped->setBorderWidth(1.5);
        clipped->setBorderColor(kBlue);
        clipped->addSubview(box({10, 10, 30, 30}, Color::green()));
        overlay->addSubview(panel);
        overlay->addSubview(clipped);
        // Edges at fractions of a pixel, and the turned bar below, land on different sub-pixel
        // positions at each of the three scales, which is where a badly fitted group would show.
        overlay->addSubview(box({88.3, 140.6, 27.45, 15.2}, kRed));  // edges at fractions of a pixel
        auto bar = box({40, 22, 60, 6}, Color::green());              // turned, it reaches above its frame
        bar->setTransform(AffineTransform::makeRotation(0.5));
        overlay->addSubview(bar);
        root->addSubview(overlay);
        return root;
    };
    for (const double scale : {1.0, 2.0, 3.0}) {
        SCOPED_TRACE(scale);
        Renderer renderer;
        // Both scenes are identical except for the overlay's class; comparing whole RGBA buffers
        // byte for byte leaves no tolerance for a fitted group to differ.
        const auto fitted = renderer.render(*sceneWith(std::make_shared<View>()), scale).rgba();
        const auto whole = renderer.render(*sceneWith(std::make_shared<PaintsAnywhere>()), scale).rgba();
        ASSERT_EQ(fitted.size(), whole.size());
        EXPECT_TRUE(fitted == whole);
    }
}

// A window host draws each frame over the last one: what it shows must be what a new surface would show, for a
// window (drawn on black) as for a root that keeps transparency.
TEST(RendererTest, AFrameDrawnOverTheLastOneShowsWhatANewOneWould) {
    const auto first = [](std::shared_ptr<View> root) {
        root->addSubview(box({0, 0, 30, 30}, kRed));
        return root;
    };
    const auto second = [](std::shared_ptr<View> root) {
        root->addSubview(box({20, 20, 10, 10}, Color(0, 0, 1, 0.5)));
        return root;
    };
    platform::EnvironmentScope environment;
    // With the strip hidden, the window root shows only the boxes, so its pixels can be compared
    // the same way as the plain root's.
    platform::Application::shared().setStatusBarHidden(true);
    const std::function<std::shared_ptr<View>()> roots[] = {
        [] { return std::make_shared<View>(Rect{0, 0, 30, 30}); },
        [] {
            auto window = std::make_shared<Window>();
            window->setFrame({0, 0, 30, 30});
            return std::static_pointer_cast<View>(window);
        },
    };
    for (const auto& makeRoot : roots) {
        Renderer renderer;
        RenderSurface frame;
        renderer.renderStack(frame, {first(makeRoot())}, {30, 30}, 2, false);
        // Redrawing at the same size must reuse the same cairo surface. The fresh comparison shows
        // its old pixels are cleared: the second scene has no red, so any red left from the first
        // frame would show through the half-transparent blue.
        const auto* kept = frame.cairoSurface();
        renderer.renderStack(frame, {second(makeRoot())}, {30, 30}, 2, false);
        EXPECT_EQ(frame.cairoSurface(), kept);
        const RenderSurface fresh = renderer.renderStack({second(makeRoot())}, {30, 30}, 2, false);
        EXPECT_TRUE(frame.rgba() == fresh.rgba());
        // A new size replaces the surface: 20 points at scale 2 give 40 pixels, and a zero width
        // leaves an empty surface.
        renderer.renderStack(frame, {second(makeRoot())}, {20, 30}, 2, false);
        EXPECT_EQ(frame.width(), 40);
        renderer.renderStack(frame, {second(makeRoot())}, {0, 30}, 2, false);
        EXPECT_TRUE(frame.isEmpty());
    }
}

class StatusStripTest : public ::testing::Test {
protected:
    // Held in an optional so the environment's scope is created in SetUp and ended in TearDown,
    // bracketing exactly one test, including the strip being hidden in the first test.
    void SetUp() override { environment_.emplace(); }
    void TearDown() override { environment_.reset(); }
    std::optional<platform::EnvironmentScope> environment_;

    // Pixels of the strip that differ from the background colour.
    static int inkedPixels(const RenderSurface& s, const Color& background) {
        // Only rows 0..39 are scanned. A pixel counts as ink when its summed channel distance from
        // the background exceeds 60; for example, grey 200 on white gives 55 * 3 = 165.
        int n = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < s.width(); ++x) {
                const Pixel p = s.pixel(x, y);
                if (std::abs(p.r - background.r * 255) + std::abs(p.g - background.g * 255) +
                        std::abs(p.b - background.b * 255) > 60)
                    ++n;
            }
        return n;
    }
};

TEST_F(StatusStripTest, WindowGetsTheStripUnlessTheApplicationHidesIt) {
    auto window = std::make_shared<Window>();
    window->setBackgroundColor(kWhite);
    Renderer renderer;
    // The window's own white background gives no ink, so more than 200 inked pixels can only come
    // from the strip, and none once it is hidden.
    EXPECT_GT(inkedPixels(renderer.render(*window), kWhite), 200);
    platform::Application::shared().setStatusBarHidden(true);
    EXPECT_EQ(inkedPixels(renderer.render(*window), kWhite), 0);
}

TEST_F(StatusStripTest, StripInkContrastsWithWhatIsUnderIt) {
    for (const Color background : {kWhite, Color::fromHex(0xee5f50), Color::black()}) {
        auto window = std::make_shared<Window>();
        window->setBackgroundColor(background);
        Renderer renderer;
        const RenderSurface s = renderer.render(*window);
        // Rec. 601 luma decides dark. For 0xee5f50: 0.933 * 0.299 + 0.373 * 0.587 + 0.314 * 0.114
        // is about 0.53, which is under 0.6, so that red counts as dark and its strip ink must be
        // light.
        const bool darkBackground = background.r * 0.299 + background.g * 0.587 + background.b * 0.114 < 0.6;
        // The battery's charge block sits at x 290..309, y 7..13 points.
        const Pixel charge = s.pixel(300 * 2, 10 * 2);
        EXPECT_EQ(charge.r > 128, darkBackground);
    }
}

TEST(RenderSurfaceTest, WritePngCreatesMissingFoldersAndRefusesEmptySurfaces) {
    const auto dir = std::filesystem::temp_directory_path() / "merchant-render-test" / "nested";
    // The whole parent is removed first, so both folder levels are missing and writePNG must
    // create them.
    std::filesystem::remove_all(dir.parent_path());
    RenderSurface s(4, 4);
    EXPECT_TRUE(s.writePNG((dir / "a.png").string()));
    EXPECT_TRUE(std::filesystem::exists(dir / "a.png"));
    // A zero-width surface and a default-constructed one both refuse to write and return false.
    EXPECT_FALSE(RenderSurface(0, 4).writePNG((dir / "b.png").string()));
    EXPECT_FALSE(RenderSurface().writePNG((dir / "c.png").string()));
    std::filesystem::remove_all(dir.parent_path());
}

TEST(RenderSurfaceTest, PixelsReadBackWithStraightAlpha) {
    RenderSurface s(2, 1);
    cairo_t* cr = cairo_create(s.cairoSurface());
    platform::render::CairoPainter painter(cr);
    // Cairo stores ARGB32 premultiplied, so this half-transparent red is kept as about 128 of red.
    // Reading 255 back shows pixel() and rgba() divide the alpha out again.
    painter.fillRect({0, 0, 1, 1}, Color(1, 0, 0, 0.5));
    cairo_destroy(cr);
    const Pixel p = s.pixel(0, 0);
    EXPECT_NEAR(p.r, 255, 2);
    EXPECT_NEAR(p.a, 128, 1);
    EXPECT_EQ(s.pixel(1, 0), Pixel{});
    const auto bytes = s.rgba();
    ASSERT_EQ(bytes.size(), 8u);
    EXPECT_NEAR(bytes[0], 255, 2);
    // rgba() is 4 bytes per pixel in r, g, b, a order: byte 0 is the first pixel's red and byte 7
    // is the untouched second pixel's alpha.
    EXPECT_EQ(bytes[7], 0);
}

}  // namespace
