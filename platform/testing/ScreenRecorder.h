#pragma once
// What a test run saw, for people and for assertions: a JSON dump of the visible tree with alerts, tip and
// opened addresses, and PNG snapshots of the key window.

#include "platform/render/RenderSurface.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace platform::testing {

class ScreenRecorder {
public:
    // See Driver::dump for the shape. `screen` is the top screen's class, `tip` the tip on screen.
    static nlohmann::json dump(const std::string& screen, const std::optional<std::string>& tip);
    // Renders the key window into `<snapshotDirectory>/<name>.png` (".png" added when missing); returns the
    // path written, empty on failure.
    static std::string snapshot(const std::string& name);
    // The key window drawn at the screen's scale, as a snapshot draws it (for tests that look at pixels); an
    // empty surface when there is no key window.
    static render::RenderSurface render();
    // $MERCHANT_SNAPSHOT_DIR, else the build folder's "snapshots".
    static std::string snapshotDirectory();
};

}  // namespace platform::testing
