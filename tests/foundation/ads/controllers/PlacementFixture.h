#pragma once
// The ad-layer test world with analytics ready, the three full-screen facades on the foundation's root,
// and a journal: the placements' hooks and events write notes into it, and every analytics event sent
// since the last note is written first, so a test reads one timeline of what happened in order.

#include "../AdAnalyticsFixture.h"
#include "foundation/ads/facades/TRXAppOpenAd.h"
#include "foundation/ads/facades/TRXInterstitialAd.h"
#include "foundation/ads/facades/TRXRewardedAd.h"

#include <string>
#include <vector>

class PlacementFixture : public AdAnalyticsFixture {
protected:
    using Strings = std::vector<std::string>;
    using Parameters = std::vector<sdk::AnalyticsParameter>;

    void SetUp() override {
        AdAnalyticsFixture::SetUp();
        ClearJournal();
    }

    void Note(const std::string& what) {
        FlushEvents();
        _journal.push_back(what);
    }
    // The timeline so far; analytics events read "event:<name>".
    Strings Journal() {
        FlushEvents();
        return _journal;
    }
    void ClearJournal() {
        FlushEvents();
        _journal.clear();
    }
    // The parameters of the last event of that name; fails the test when there is none.
    static Parameters LastParameters(const std::string& name) {
        const auto events = Events();
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name) return it->parameters;
        ADD_FAILURE() << "no event " << name;
        return {};
    }

    RerozevavFoundation::Ads::TRXInterstitialAd& Interstitial() {
        if (!_interstitial) {
            _interstitial = root->AddComponent<RerozevavFoundation::Ads::TRXInterstitialAd>();
            _interstitial->Init();
        }
        return *_interstitial;
    }
    RerozevavFoundation::Ads::TRXRewardedAd& Rewarded() {
        if (!_rewarded) {
            _rewarded = root->AddComponent<RerozevavFoundation::Ads::TRXRewardedAd>();
            _rewarded->Init();
        }
        return *_rewarded;
    }
    RerozevavFoundation::Ads::TRXAppOpenAd& AppOpen() {
        if (!_appOpen) {
            _appOpen = root->AddComponent<RerozevavFoundation::Ads::TRXAppOpenAd>();
            _appOpen->Init();
        }
        return *_appOpen;
    }

    // Only the mediation network fills, so every shown ad is its ad.
    void OnlyMediationFills() {
        SecondNetworkUnit(AdmobInter, NoFillSecond());
        SecondNetworkUnit(AdmobRewarded, NoFillSecond());
        SecondNetworkUnit(AdmobAoa, NoFillSecond());
        ThirdNetworkUnit(YandexAoa, NoFillThird());
    }
    void NothingFills() {
        OnlyMediationFills();
        MediationUnit(MaxInter, NoFillMediation());
        MediationUnit(MaxRewarded, NoFillMediation());
        MediationUnit(MaxAoa, NoFillMediation());
    }

private:
    void FlushEvents() {
        const auto events = Events();
        for (std::size_t i = _seenEvents; i < events.size(); ++i)
            _journal.push_back("event:" + events[i].name);
        _seenEvents = events.size();
    }

    Strings _journal;
    std::size_t _seenEvents = 0;
    RerozevavFoundation::Ads::TRXInterstitialAd* _interstitial = nullptr;
    RerozevavFoundation::Ads::TRXRewardedAd* _rewarded = nullptr;
    RerozevavFoundation::Ads::TRXAppOpenAd* _appOpen = nullptr;
};
