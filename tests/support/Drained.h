#pragma once
// Runs the main run loop until every transfer and every decoder job has handed its result over on it (or was
// cancelled) and nothing waits to run: what was asked of the network and the decoders has all arrived. A generous
// real-time bound that returns as soon as that holds; false when it did not.

#include "platform/foundation/RunLoop.h"
#include "platform/media/DecoderQueue.h"
#include "platform/net/TransferWorker.h"

namespace testsupport {

inline bool drained(double realTimeoutSeconds = 60) {
    auto& loop = platform::RunLoop::main();
    return loop.runUntil(
        [&loop] {
            return platform::net::TransferWorker::shared().activeCount() == 0 &&
                   platform::media::DecoderQueue::shared().activeCount() == 0 && loop.pendingTaskCount() == 0;
        },
        realTimeoutSeconds);
}

}  // namespace testsupport
