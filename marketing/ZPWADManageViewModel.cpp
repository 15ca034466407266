#include "marketing/ZPWADManageViewModel.h"

using platform::Value;

ZPWADManageViewModel::ZPWADManageViewModel() : service_(std::make_shared<ZPWADManageService>()) {}

void ZPWADManageViewModel::requestADManage(const Value& params) {
    if (!service_) return;
    subscribeRequest<ZPWADManageViewModel>(
        service_->serviceRequestData(params),
        [](ZPWADManageViewModel& self, const Value& value) {
            if (value.isNull()) return;
            if (self.pageNO_ == 1) self.dataArray_.clear();
            if (const auto* rows = value.array())
                for (const auto& row : *rows)
                    if (auto model = row.objectAs<ZPWADManageModel>()) self.dataArray_.push_back(std::move(model));
            self.sendContent(Value());
        },
        [](ZPWADManageViewModel& self, const platform::Error& error) { self.sendError(error); });
}

void ZPWADManageViewModel::requestAction(const platform::signals::Signal<Value>& signal, const char* tag) {
    subscribeRequest<ZPWADManageViewModel>(
        signal,
        [tag](ZPWADManageViewModel& self, const Value& value) {
            auto model = value.objectAs<ZPWADModel>();
            if (!model) return;
            self.adModel_ = std::move(model);
            self.sendContent(Value(tag));
        },
        [](ZPWADManageViewModel& self, const platform::Error& error) { self.sendError(error); });
}

void ZPWADManageViewModel::requestDeleteAD(const Value& params) {
    if (service_) requestAction(service_->servicerequestDeleteADData(params), kDeleteTag);
}

void ZPWADManageViewModel::requestStopSendAD(const Value& params) {
    if (service_) requestAction(service_->serviceRequestStopSendAD(params), kStopTag);
}

void ZPWADManageViewModel::requestSubmitAD(const Value& params) {
    if (service_) requestAction(service_->serviceRequestSubmitData(params), kSubmitTag);
}

void ZPWADManageViewModel::requestEditingAD(const Value& params) {
    if (!service_) return;
    subscribeRequest<ZPWADManageViewModel>(
        service_->serviceRequestEditingData(params),
        [](ZPWADManageViewModel& self, const Value& value) {
            if (!value.isDictionary()) return;
            self.dict_ = value;
            self.sendContent(Value(kEditingTag));
        },
        [](ZPWADManageViewModel& self, const platform::Error& error) { self.sendError(error); });
}
