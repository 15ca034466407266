#pragma once
// Geometry lives in platform/ui/geometry (below both the views and the text layer); this name still finds it.
#include "platform/ui/geometry/Geometry.h"
