#include "engine/system/Audio.h"

#include "engine/core/Log.h"

#include <mutex>

namespace engine {

namespace {
class SilentAudioBackend : public AudioBackend {
public:
    void Play(const SoundRequest&) override {}
};

struct AudioState {
    std::mutex mutex;
    std::shared_ptr<AudioBackend> backend = std::make_shared<SilentAudioBackend>();
};
AudioState& State() {
    static AudioState s;
    return s;
}
} // namespace

void Audio::PlaySound(const std::string& name, float volume, float pitch, float delay) {
    if (name.empty()) {
        Log::Warning("Audio: PlaySound was called without a sound name; nothing played");
        return;
    }
    // The back end is called outside the lock, so it may take its time or play more sounds.
    Backend()->Play(SoundRequest{name, volume, pitch, delay});
}

void Audio::SetBackend(std::shared_ptr<AudioBackend> backend) {
    AudioState& s = State();
    std::lock_guard lock(s.mutex);
    s.backend = backend ? std::move(backend) : std::make_shared<SilentAudioBackend>();
}

std::shared_ptr<AudioBackend> Audio::Backend() {
    AudioState& s = State();
    std::lock_guard lock(s.mutex);
    return s.backend;
}

} // namespace engine
