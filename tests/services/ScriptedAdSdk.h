#pragma once

// An ad adapter whose advertisements end the way a test says, counting the requests.

#include "engine/scene/GameObject.h"
#include "services/AdSdkManager.h"
#include "services/BaseAdSdk.h"

namespace bctest {

struct ScriptedAdSdk : QVBaseCore::BaseAdSdk {
    // Pending: the advertisement stays on screen until Finish closes it.
    enum class Outcome { NotAvailable, ShowFail, Closed, Pending };
    Outcome outcome = Outcome::Closed;
    int interstitials = 0;
    QVBaseCore::AdCloseCallback pendingClose;

    void Finish() {
        auto close = std::move(pendingClose);
        pendingClose = {};
        if (close) close(true);
    }

    bool IsInterstitialReady() override { return outcome != Outcome::NotAvailable; }
    void ShowInterstitial(QVBaseCore::AdCallback onNotAvailable,
                          QVBaseCore::AdCallback onShowSuccess, QVBaseCore::AdCallback onShowFail,
                          QVBaseCore::AdCloseCallback onAdClose) override {
        ++interstitials;
        switch (outcome) {
            case Outcome::NotAvailable:
                if (onNotAvailable) onNotAvailable();
                break;
            case Outcome::ShowFail:
                if (onShowFail) onShowFail();
                break;
            case Outcome::Closed:
                if (onShowSuccess) onShowSuccess();
                if (onAdClose) onAdClose(true);
                break;
            case Outcome::Pending:
                if (onShowSuccess) onShowSuccess();
                pendingClose = std::move(onAdClose);
                break;
        }
    }

    // Makes a new scripted adapter the active one; it lives until the engine goes.
    static ScriptedAdSdk* Install(bool canShowInterstitial = true) {
        eng::GameObject* root = eng::GameObject::Create("adSDK");
        root->DontDestroyOnLoad();
        auto* ads = root->AddComponent<ScriptedAdSdk>();
        ads->isCanShowInterstital = canShowInterstitial;
        QVBaseCore::AdSdkManager::Use(ads);
        return ads;
    }
};

}  // namespace bctest
