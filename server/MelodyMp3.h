#pragma once

#include <string>

namespace server {

// The background music as MP3: three seconds of melody (scripts/make-box-music writes MelodyMp3.cpp).
std::string melodyMp3();

}  // namespace server
