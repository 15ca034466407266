/*
 * Sends each ad request through the service and turns its answer into BaseViewModel signals. The
 * list request merges rows into dataArray_ by pageNO_. Delete, stop and submit share
 * requestAction, which stores adModel_ and tags the content signal with the action's name. The
 * editing request stores the raw dictionary. Each request returns early when no service is set,
 * and every transport failure goes to sendError.
 */
#include "marketing/ZPWADManageViewModel.h"

using platform::Value;

ZPWADManageViewModel::ZPWADManageViewModel() : service_(std::make_shared<ZPWADManageService>()) {}

void ZPWADManageViewModel::requestADManage(const Value& params) {
    if (!service_) return;
    subscribeRequest<ZPWADManageViewModel>(
        service_->serviceRequestData(params),
        [](ZPWADManageViewModel& self, const Answer<Page<ZPWADManageModel>>& answer) {
            // A refused or unusable list answer is an empty page, as the list was designed.
            static const Page<ZPWADManageModel> kNoRows;
            const auto* rows = answer.value();
            if (!rows) rows = &kNoRows;
            // pageNO_ is read when the answer arrives, not when the request is sent. With pageNO_
            // at 1, a three-row page replaces the list; at 2, the same rows are appended after the
            // current ones.
            if (self.pageNO_ == 1) self.dataArray_.clear();
            self.dataArray_.insert(self.dataArray_.end(), rows->begin(), rows->end());
            self.sendContent(Value());
        },
        [](ZPWADManageViewModel& self, const platform::Error& error) { self.sendError(error); });
}

void ZPWADManageViewModel::requestAction(const AnswerSignal<ZPWADModel>& signal, const char* tag) {
    subscribeRequest<ZPWADManageViewModel>(
        signal,
        [tag](ZPWADManageViewModel& self, const Answer<ZPWADModel>& answer) {
            const auto* model = answer.value();
            // Without a value, adModel_ keeps its previous model and no content is sent.
            if (!model) {
                self.sendRefusal(answer);
                return;
            }
            self.adModel_ = *model;
            self.sendContent(Value(tag));
        },
        [](ZPWADManageViewModel& self, const platform::Error& error) { self.sendError(error); });
}

void ZPWADManageViewModel::requestDeleteAD(const Value& params) {
    // The tag tells the listener which action finished, since all three report on the same content
    // signal.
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
        [](ZPWADManageViewModel& self, const Answer<Value>& answer) {
            const Value* dictionary = answer.value();
            if (!dictionary) {
                self.sendRefusal(answer);
                return;
            }
            // dict_ is replaced only on success; a refusal leaves the previous dictionary.
            self.dict_ = *dictionary;
            self.sendContent(Value(kEditingTag));
        },
        [](ZPWADManageViewModel& self, const platform::Error& error) { self.sendError(error); });
}
