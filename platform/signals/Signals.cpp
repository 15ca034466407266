// The signal types are templates; this unit gives the library a translation unit of its own.
#include "platform/signals/Disposable.h"
#include "platform/signals/Signal.h"
#include "platform/signals/Subject.h"
