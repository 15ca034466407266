#include "app/ZPWRootViewModel.h"

using platform::Value;

ZPWRootViewModel::ZPWRootViewModel() : rootService_(std::make_shared<ZPWRootService>()) {}

void ZPWRootViewModel::checkVersion(const Value& params) {
    if (!rootService_) return;
    subscribeRequest<ZPWRootViewModel>(
        rootService_->serviceCheckVersion(params),
        [](ZPWRootViewModel& self, const Value& value) {
            auto model = value.objectAs<ZPWRootModel>();
            if (!model) return;
            self.rootModel_ = std::move(model);
            self.sendContent(Value());
        },
        [](ZPWRootViewModel& self, const platform::Error& error) { self.sendError(error); });
}
