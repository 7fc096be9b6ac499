#pragma once
// Sound through SDL_mixer: every WAV clip under assets/Sounds is loaded at start, by file name, and
// a request plays its clip on a free channel at the asked volume after the asked delay. Requests may
// come from any thread; they are queued and played on the main thread once a frame. Without a
// sound device requests are dropped. Pitch changes are not applied.

#include "engine/system/AudioBackend.h"

#include <SDL_mixer.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace app {

class SdlAudioBackend final : public engine::AudioBackend {
public:
    SdlAudioBackend() = default;
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // Opens the sound device and loads the clips of `folder`; false (logged) when there is no device.
    bool Open(const std::string& folder);
    bool IsOpen() const { return _open; }
    void Play(const engine::SoundRequest& request) override;
    // Plays the queued requests that are due.
    void Update();

    bool HasClip(const std::string& name) const { return _clips.count(name) > 0; }
    int ClipCount() const { return static_cast<int>(_clips.size()); }
    // Clips started so far.
    int StartedCount() const { return _started; }

private:
    using Clock = std::chrono::steady_clock;
    struct Pending {
        engine::SoundRequest request;
        Clock::time_point due;
    };

    bool _audioStarted = false;
    bool _open = false;
    std::map<std::string, Mix_Chunk*> _clips;
    std::mutex _mutex;
    std::vector<Pending> _queue;
    std::vector<Pending> _due;
    std::vector<std::string> _missingReported;
    int _started = 0;
};

} // namespace app
