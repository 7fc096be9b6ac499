#pragma once
// Records the contract events of a full-screen adapter as short texts, in order: "loaded", "load failed",
// "showed <placement>", "show failed", "reward", "closed", "clicked".

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

template <typename A> class AdapterRecorder {
public:
    explicit AdapterRecorder(A& adapter) {
        adapter.OnAdLoaded().Add([this](auto*) { events.push_back("loaded"); });
        adapter.OnAdLoadFailed().Add([this](auto*) { events.push_back("load failed"); });
        adapter.OnAdShowed().Add(
            [this](auto*, std::string placement) { events.push_back("showed " + placement); });
        adapter.OnAdShowFailed().Add([this](auto*) { events.push_back("show failed"); });
        adapter.OnAdClosed().Add([this](auto*) { events.push_back("closed"); });
        adapter.OnAdClicked().Add([this](auto*) { events.push_back("clicked"); });
        if constexpr (requires { adapter.OnAdRewardSuccess(); })
            adapter.OnAdRewardSuccess().Add([this](auto*) { events.push_back("reward"); });
    }
    AdapterRecorder(const AdapterRecorder&) = delete;
    AdapterRecorder& operator=(const AdapterRecorder&) = delete;

    std::vector<std::string> events;
};
