// Releasing the box view model while its request is under way, against the stand-in server.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "marketing/ZPWBoxInfoViewModel.h"
#include "tests/support/AppTestFixture.h"

using platform::RunLoop;
using platform::Value;

namespace {

// The real box request; records each answer that comes back through it.
class CountingService : public ZPWADManageService {
public:
    std::vector<Value> answers;
    // Passes the real request on and records each value it emits, so the count shows whether an
    // answer still got through after the view model was gone.
    AnswerSignal serviceRequestBoxInfo(const Value& params) override {
        return ZPWADManageService::serviceRequestBoxInfo(params).doNext(
            [this](const Value& value) { answers.push_back(value); });
    }
};

class BoxInfoReleaseTest : public testsupport::AppTestFixture {};

}  // namespace

TEST_F(BoxInfoReleaseTest, ReleasingTheViewModelCancelsItsRequestUnlessAutoDisposeIsCleared) {
    const struct {
        bool autoDispose;
        bool answerArrives;
    } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.autoDispose ? "autoDispose" : "autoDispose cleared");
        server.clearRequests();
        // A one second delay keeps the request open while the view model is released.
        server.setFailure("marketing/ad/detail/business", server::Failure::delayed(std::chrono::milliseconds(1000)));
        auto service = std::make_shared<CountingService>();
        auto viewModel = std::make_shared<ZPWBoxInfoViewModel>();
        viewModel->setService(service);
        viewModel->setAutoDispose(c.autoDispose);
        viewModel->requestBoxInfo(testsupport::dict({{"token", Value("t")}}));
        // Waits until the server has the request, so the release happens while it is under way.
        ASSERT_TRUE(server.waitForRequests(1, std::chrono::seconds(5)));
        std::weak_ptr<ZPWBoxInfoViewModel> weak = viewModel;
        viewModel.reset();
        EXPECT_TRUE(weak.expired());
        // Runs the main loop for up to 2.5 seconds, past the delay, and stops early once an answer
        // is recorded.
        RunLoop::main().runUntil([&] { return !service->answers.empty(); }, 2.5);
        EXPECT_EQ(service->answers.size(), c.answerArrives ? 1u : 0u);
    }
}
