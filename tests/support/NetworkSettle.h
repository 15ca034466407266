#pragma once
// Lets every answer asked for arrive and what it sets off run, without moving the clock. The real-time bound is
// generous (it returns as soon as the network settles); a network that does not settle within it fails the test,
// rather than letting the test look at a screen still waiting for its answers.

#include <gtest/gtest.h>

#include "platform/testing/Driver.h"

namespace testsupport {

inline void settleNetwork(platform::testing::Driver& driver) {
    if (!driver.waitForNetwork())
        ADD_FAILURE() << "the network did not settle within " << platform::testing::Driver::kNetworkBound << " s";
    driver.runPending();
}

}  // namespace testsupport
