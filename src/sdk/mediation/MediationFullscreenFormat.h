#pragma once
// One full-screen format of the mediation SDK (interstitial, rewarded or app open): loads by unit id,
// the ready state of a unit, showing with a placement, and the format-wide notices, which every
// listener of the format hears whatever the unit. Each unit holds at most one ad, consumed when shown.

#include "engine/core/Event.h"
#include "sdk/mediation/MediationNoticeTypes.h"

#include <map>
#include <mutex>
#include <string>

namespace sdk {

class MediationSdk;

class MediationFullscreenFormat {
public:
    static constexpr int ErrorNotInitialized = -5;
    static constexpr int ErrorInvalidUnitId = -6;
    static constexpr int ErrorNotReady = -24;
    static constexpr int ErrorAnotherAdShowing = -23;
    static constexpr int ErrorDisplayFailed = -4205;

    MediationFullscreenFormat(MediationSdk& sdk, std::string format, bool rewarded);

    void Load(const std::string& unitId);
    bool IsReady(const std::string& unitId) const;
    void Show(const std::string& unitId, const std::string& placement);

    // Loads requested for the unit so far, refused ones included.
    int LoadCount(const std::string& unitId) const;
    const std::string& Format() const { return _format; }

    // Notices, raised on the scenario's callback thread.
    engine::SafeEvent<std::string, MediationAdInfo> OnLoaded;
    engine::SafeEvent<std::string, MediationErrorInfo> OnLoadFailed;
    engine::SafeEvent<std::string, MediationErrorInfo, MediationAdInfo> OnDisplayFailed;
    engine::SafeEvent<std::string, MediationAdInfo> OnDisplayed;
    engine::SafeEvent<std::string, MediationAdInfo> OnHidden;
    engine::SafeEvent<std::string, MediationAdInfo> OnClicked;
    engine::SafeEvent<std::string, MediationAdInfo> OnRevenuePaid;
    engine::SafeEvent<std::string, MediationReward, MediationAdInfo> OnRewardReceived; // rewarded only

private:
    friend class MediationSdk;
    struct Unit {
        bool loading = false;
        bool ready = false;
        int loads = 0;    // requested, refused ones included
        int accepted = 0; // handed to the networks; decides which fill

        MediationAdInfo ad;
    };
    void Reset();
    void FinishLoad(const std::string& unitId, int loadIndex);
    void FailDisplay(const std::string& unitId, MediationErrorInfo error, MediationAdInfo info);
    void Closed(MediationAdInfo info, double secondsShown, double rewardAfterSeconds);
    void Notify(std::function<void()> notice);

    MediationSdk& _sdk;
    const std::string _format;
    const bool _rewarded;
    mutable std::mutex _mutex;
    std::map<std::string, Unit> _units;
};

} // namespace sdk
