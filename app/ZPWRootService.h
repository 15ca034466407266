/*
 * Owns one root client, created at construction and swappable through setRootClient;
 * serviceCheckVersion forwards to it, or answers unusable when it is null.
 */
#pragma once
// The version check through the root client, passed on unchanged.

#include <memory>

#include "app/ZPWRootClient.h"
#include "common/LoadDataService.h"

class ZPWRootService : public LoadDataService {
    PLATFORM_CLASS(ZPWRootService, LoadDataService)

public:
    ZPWRootService();

    // Virtual, so subclasses may override the check.
    virtual AnswerSignal<ZPWRootModel> serviceCheckVersion(const platform::Value& params);

    const std::shared_ptr<ZPWRootClient>& rootClient() const { return rootClient_; }
    void setRootClient(std::shared_ptr<ZPWRootClient> client) { rootClient_ = std::move(client); }

private:
    std::shared_ptr<ZPWRootClient> rootClient_;
};
