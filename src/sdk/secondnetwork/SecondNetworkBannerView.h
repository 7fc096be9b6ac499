#pragma once
// A banner-like view of the second network (banner or medium rectangle) at a standard position or at
// an x, y pair in pixels. Visible from creation unless hidden; a load fills it as the scenario says.
// A loaded ad counts one impression (and its paid value) the first time the view is visible with it.
// A request with the extra "collapsible" gets a collapsible banner when the unit allows it.

#include "engine/core/Event.h"
#include "sdk/secondnetwork/SecondNetworkNoticeTypes.h"
#include "sdk/secondnetwork/SecondNetworkViewTypes.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace sdk {

class SecondNetworkBannerView : public std::enable_shared_from_this<SecondNetworkBannerView> {
public:
    static std::shared_ptr<SecondNetworkBannerView>
    Create(const std::string& unitId, SecondNetworkAdSize size, SecondNetworkAdPosition position);
    static std::shared_ptr<SecondNetworkBannerView> Create(const std::string& unitId,
                                                           SecondNetworkAdSize size, int x, int y);

    void LoadAd(const SecondNetworkAdRequest& request);
    void Show();
    void Hide();
    void Destroy();
    // The user taps the view; nothing unless it is loaded and visible.
    void Click();

    float GetHeightInPixels() const;
    float GetWidthInPixels() const;
    bool IsCollapsible() const;
    bool IsVisible() const;
    bool IsLoaded() const;
    bool IsDestroyed() const;
    bool HasCustomPosition() const { return _custom; }
    SecondNetworkAdPosition Position() const { return _position; }
    int X() const { return _x; }
    int Y() const { return _y; }
    const std::string& UnitId() const { return _unitId; }
    SecondNetworkAdRequest LastRequest() const;
    int LoadCount() const;

    engine::SafeEvent<SecondNetworkAdValue> OnPaid;
    engine::SafeEvent<> OnLoaded;
    engine::SafeEvent<SecondNetworkAdError> OnLoadFailed;
    engine::SafeEvent<> OnImpressionRecorded;
    engine::SafeEvent<> OnClicked;

    SecondNetworkBannerView(std::string unitId, SecondNetworkAdSize size, SecondNetworkAdPosition position,
                            bool custom, int x, int y);

private:
    void FinishLoad(std::uint64_t loadId, bool collapsibleRequest);
    // Counts the impression of the loaded ad once it is visible; call under the lock.
    bool TakeImpression();
    void NotifyImpression();

    const std::string _unitId;
    const SecondNetworkAdSize _size;
    const SecondNetworkAdPosition _position;
    const bool _custom;
    const int _x, _y;
    mutable std::mutex _mutex;
    bool _visible = true;
    bool _loaded = false;
    bool _impressionCounted = false;
    bool _collapsible = false;
    bool _destroyed = false;
    int _loads = 0;
    std::uint64_t _loadId = 0;
    SecondNetworkAdRequest _lastRequest;
};

} // namespace sdk
