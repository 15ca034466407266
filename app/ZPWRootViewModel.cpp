/*
 * Sends the version check through the root service and reports the result on the base view model's
 * signals.
 */
#include "app/ZPWRootViewModel.h"

using platform::Value;

ZPWRootViewModel::ZPWRootViewModel() : rootService_(std::make_shared<ZPWRootService>()) {}

void ZPWRootViewModel::checkVersion(const Value& params) {
    if (!rootService_) return;
    subscribeRequest<ZPWRootViewModel>(
        rootService_->serviceCheckVersion(params),
        [](ZPWRootViewModel& self, const Answer<ZPWRootModel>& answer) {
            const auto* model = answer.value();
            if (!model) {
                self.sendRefusal(answer);
                return;
            }
            // Stored before sendContent, so handlers reading rootModel on the announcement see
            // this answer.
            self.rootModel_ = *model;
            self.sendContent(Value());
        },
        [](ZPWRootViewModel& self, const platform::Error& error) { self.sendError(error); });
}
