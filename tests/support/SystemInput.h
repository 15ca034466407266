#pragma once
// For tests that drive a real SDL window with the system's own pointer and keyboard (xdotool on a display).

#include "platform/render/WindowHost.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace testsupport {

// Why such a test cannot run here; none when it can.
inline std::optional<std::string> systemInputUnavailable() {
#ifdef __SANITIZE_ADDRESS__
    // The system's video libraries (D-Bus, GL drivers) keep allocations that the leak checker reports.
    return "not under AddressSanitizer";
#else
    if (!platform::render::WindowHost::isDisplayAvailable()) return "no display";
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) return "no xdotool";
    return std::nullopt;
#endif
}

}  // namespace testsupport
