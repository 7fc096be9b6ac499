#pragma once
// The part the mediation SDK's banner and MREC views share: one view per unit id, created at a position,
// loading at once and again every refresh interval, shown and hidden, and the notices loaded, load
// failed, revenue paid (one impression per loaded ad while the view is visible) and clicked. Layout
// rectangles are in density-independent units, x and y of the top-left corner measured from the top
// left of the screen.

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "sdk/mediation/MediationAdViewPosition.h"
#include "sdk/mediation/MediationNoticeTypes.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace sdk {

class MediationSdk;

class MediationAdViewFormat {
public:
    MediationAdViewFormat(MediationSdk& sdk, std::string format, float width, float height);
    virtual ~MediationAdViewFormat() = default;

    void Show(const std::string& unitId);
    void Hide(const std::string& unitId);
    void Destroy(const std::string& unitId);
    // The view's rectangle; all zero without a view.
    engine::Rect GetLayout(const std::string& unitId) const;
    // The user taps the view; nothing without a loaded, visible view.
    void Click(const std::string& unitId);

    bool Exists(const std::string& unitId) const;
    bool IsVisible(const std::string& unitId) const;
    bool IsLoaded(const std::string& unitId) const;
    // Views created so far for the unit (each Create after a Destroy counts).
    int CreateCount(const std::string& unitId) const;
    // Loads of the unit so far, refreshes included.
    int LoadCount(const std::string& unitId) const;
    std::vector<std::string> UnitIds() const;

    engine::SafeEvent<std::string, MediationAdInfo> OnLoaded;
    engine::SafeEvent<std::string, MediationErrorInfo> OnLoadFailed;
    engine::SafeEvent<std::string, MediationAdInfo> OnRevenuePaid;
    engine::SafeEvent<std::string, MediationAdInfo> OnClicked;

protected:
    struct View {
        std::uint64_t id = 0;
        bool visible = false;
        bool loaded = false;
        bool impressionCounted = false;
        bool custom = false;
        MediationAdViewPosition position = MediationAdViewPosition::BottomCenter;
        float x = 0.0f, y = 0.0f; // custom position, as asked
        float width = 0.0f, height = 0.0f;
        std::string placement;
        MediationAdInfo ad;
    };

    // Makes the unit's view (nothing when it exists already, as the real SDK logs) and starts its load.
    void CreateView(const std::string& unitId, View view);
    // Runs `change` on the unit's view under the lock; false without a view.
    template <typename F> bool WithView(const std::string& unitId, F change) {
        std::lock_guard lock(_mutex);
        const auto it = _views.find(unitId);
        if (it == _views.end()) return false;
        change(it->second);
        return true;
    }
    template <typename F> bool WithView(const std::string& unitId, F read) const {
        std::lock_guard lock(_mutex);
        const auto it = _views.find(unitId);
        if (it == _views.end()) return false;
        read(it->second);
        return true;
    }
    engine::Rect Layout(const View& view) const;
    void Notify(std::function<void()> notice);
    virtual void ClearNotices();
    void Reset();

    MediationSdk& _sdk;
    const std::string _format;
    const float _width;
    const float _height;

private:
    friend class MediationSdk;
    void StartLoad(const std::string& unitId, std::uint64_t viewId);
    void FinishLoad(const std::string& unitId, std::uint64_t viewId, int loadIndex);
    void Refresh(const std::string& unitId, std::uint64_t viewId);
    bool IsCurrent(const std::string& unitId, std::uint64_t viewId) const;
    // Counts the impression of a loaded ad the first time its view is visible; call under the lock.
    bool TakeImpression(View& view);

    mutable std::mutex _mutex;
    std::map<std::string, View> _views;
    std::map<std::string, int> _loads;
    std::map<std::string, int> _creates;
    std::uint64_t _nextViewId = 0;
};

} // namespace sdk
