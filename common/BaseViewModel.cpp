#include "common/BaseViewModel.h"

#include "common/ServerMessage.h"

BaseViewModel::BaseViewModel() = default;

BaseViewModel::~BaseViewModel() {
    if (autoDispose_ && !disposeArray_.empty()) dispose();
}

// The subjects are made on first use so that their debug names carry the concrete class name.
platform::signals::Output<platform::Value> BaseViewModel::updatedContentSignal() const {
    return platform::signals::Output<platform::Value>(contentSubject());
}

platform::signals::Output<std::optional<platform::Error>> BaseViewModel::errorSignal() const {
    return platform::signals::Output<std::optional<platform::Error>>(errorSubject());
}

const BaseViewModel::ContentSubject& BaseViewModel::contentSubject() const {
    if (!updatedContentSignal_) updatedContentSignal_.emplace(className() + " updatedContentSignal");
    return *updatedContentSignal_;
}

const BaseViewModel::ErrorSubject& BaseViewModel::errorSubject() const {
    if (!errorSignal_) errorSignal_.emplace(className() + " errorSignal");
    return *errorSignal_;
}

void BaseViewModel::addDisposeSignal(const std::optional<platform::signals::Disposable>& disposable) {
    if (disposable) disposeArray_.push_back(*disposable);
}

void BaseViewModel::clearDisposeSignals() { disposeArray_.clear(); }

void BaseViewModel::dispose() {
    // A disposal may start or keep another request; dispose what was kept when this began.
    auto kept = std::move(disposeArray_);
    disposeArray_.clear();
    for (const auto& disposable : kept) disposable.dispose();
    loading_ = false;
}

void BaseViewModel::sendRefusalMessage(const platform::mapping::Text& message) const {
    sendError(ServerMessage::refusal(message));
}
