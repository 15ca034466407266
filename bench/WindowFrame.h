#pragma once
// What the window host does for a frame, for benchmarks that time frames headless: layout, then the window drawn
// over the last frame (one kept surface), only when input came, something marked the display or something moves
// on its own.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/render/Renderer.h"
#include "platform/ui/controllers/Window.h"
#include "platform/ui/views/DisplayMarks.h"

namespace bench {

class WindowFrame {
public:
    // Whether the window was drawn.
    bool draw(platform::ui::Window& window, bool input = false) {
        window.layoutIfNeeded();
        auto& marks = platform::ui::DisplayMarks::shared();
        if (!input && !marks.isActive() && marks.generation() == drawnGeneration_) return false;
        renderer_.renderStack(frame_, {window.sharedFromThis()}, window.bounds().size, 2, true);
        benchmark::DoNotOptimize(frame_.cairoSurface());
        drawnGeneration_ = marks.generation();
        return true;
    }

private:
    platform::render::Renderer renderer_;
    platform::render::RenderSurface frame_;
    std::uint64_t drawnGeneration_ = 0;
};

}  // namespace bench
