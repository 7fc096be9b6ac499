#pragma once
// A video clip as data: which clip, whether it plays and loops, and how far it has played. The app
// decodes and draws it; headless the time simply advances while it plays.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>

namespace engine {

class Registry;

class VideoPlayer final : public Component {
public:
    static void Register(Registry& r);

    // Resource path of the clip under assets/, without extension.
    std::string clip;
    // A web address to stream from instead of the clip, when set.
    std::string url;
    bool playOnAwake = true;
    bool isLooping = false;
    float playbackSpeed = 1.0f;
    // Length of the clip in seconds when known (0: unknown, never reaches its end).
    float length = 0.0f;
    // Raised when playback reaches the end of the clip (each time round when looping).
    Event<> loopPointReached;

    void Play();
    void Pause();
    // Stops and rewinds to the start.
    void Stop();
    bool IsPlaying() const { return _playing; }
    bool IsPaused() const { return _paused; }
    // Seconds into the clip.
    double Time() const { return _time; }
    void SetTime(double seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    bool _playing = false;
    bool _paused = false;
    double _time = 0.0;
};

} // namespace engine
