/*
 * Sends each haptic preset to one shared back end, which a mutex guards and which is never null,
 * since a silent one fills in.
 */
#include "engine/system/Haptics.h"

#include <mutex>

namespace engine {

namespace {
class SilentHapticsBackend : public HapticsBackend {
public:
    void Play(HapticPreset) override {}
};

struct HapticsState {
    std::mutex mutex;
    std::shared_ptr<HapticsBackend> backend = std::make_shared<SilentHapticsBackend>();
};
HapticsState& State() {
    static HapticsState s;
    return s;
}
} // namespace

void Haptics::Play(HapticPreset preset) {
    // Backend() hands back its own shared_ptr and frees the lock, so a SetBackend during playback
    // can't destroy the object.
    Backend()->Play(preset);
}

void Haptics::SetBackend(std::shared_ptr<HapticsBackend> backend) {
    HapticsState& s = State();
    std::lock_guard lock(s.mutex);
    s.backend = backend ? std::move(backend) : std::make_shared<SilentHapticsBackend>();
}

std::shared_ptr<HapticsBackend> Haptics::Backend() {
    HapticsState& s = State();
    std::lock_guard lock(s.mutex);
    return s.backend;
}

} // namespace engine
