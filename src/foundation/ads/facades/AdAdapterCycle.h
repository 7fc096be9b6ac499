#pragma once
// The adapters of an on-screen facade (banner, MREC, native overlay, icon audio) in mediation order and
// the one in use. A shown adapter whose load fails hands over to the next one in a cycle, so a later
// failure of that one comes back to it. Main thread.

#include "engine/web/Web.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace RerozevavFoundation::Ads {

template <typename A> class AdAdapterCycle {
public:
    // In mediation order; fixed once built.
    const std::vector<std::shared_ptr<A>>& All() const { return _adapters; }
    // The adapter in use, or null while there is none.
    A* Current() const {
        return _adapters.empty() ? nullptr : _adapters[static_cast<std::size_t>(_currentIndex)].get();
    }
    void Add(std::shared_ptr<A> adapter) { _adapters.push_back(std::move(adapter)); }

    // Whether a load failure of `adapter` moves the facade on: the failing adapter is the one in use
    // (not a late notice of an earlier one), the ad is wanted on screen, there is another adapter and
    // the device is online.
    bool ShouldFailOver(const A* adapter, bool isShowing) const {
        return adapter == Current() && isShowing && _adapters.size() > 1 &&
               engine::Web::Reachability() != engine::NetworkReachability::NotReachable;
    }
    // Destroys the adapter in use and takes the next one, wrapping round; returns it.
    A& FailOver() {
        Current()->Destroy();
        _currentIndex = (_currentIndex + 1) % static_cast<int>(_adapters.size());
        return *Current();
    }

private:
    std::vector<std::shared_ptr<A>> _adapters;
    int _currentIndex = 0;
};

} // namespace RerozevavFoundation::Ads
