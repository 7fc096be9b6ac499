/*
 * Keeps the playback clock of a clip. Play, Pause and Stop switch two flags that are not true
 * together, and OnFrame advances the time while playing, then handles the end of the clip.
 */
#include "engine/ui/VideoPlayer.h"

#include "engine/core/Registry.h"
#include "engine/core/Time.h"

#include <cmath>

namespace engine {

void VideoPlayer::Register(Registry& r) {
    ENGINE_COMPONENT(r, VideoPlayer)
        .Field("clip", &VideoPlayer::clip)
        .Field("url", &VideoPlayer::url)
        .Field("playOnAwake", &VideoPlayer::playOnAwake)
        .Field("isLooping", &VideoPlayer::isLooping)
        .Field("playbackSpeed", &VideoPlayer::playbackSpeed)
        .Field("length", &VideoPlayer::length)
        .Method("Play", &VideoPlayer::Play)
        .Method("Pause", &VideoPlayer::Pause)
        .Method("Stop", &VideoPlayer::Stop);
}

void VideoPlayer::OnEnable() {
    if (playOnAwake) Play();
}

void VideoPlayer::OnDisable() {
    // Disabling stops playback like Stop, so the clip starts over when enabled again.
    _playing = _paused = false;
    _time = 0.0;
}

// Leaves the time alone, so playback resumes where Pause left it.
void VideoPlayer::Play() {
    _playing = true;
    _paused = false;
}

void VideoPlayer::Pause() {
    if (!_playing) return;
    _playing = false;
    _paused = true;
}

void VideoPlayer::Stop() {
    _playing = _paused = false;
    _time = 0.0;
}

void VideoPlayer::SetTime(double seconds) {
    _time = seconds < 0.0 ? 0.0 : seconds;
}

void VideoPlayer::OnFrame() {
    if (!_playing) return;
    _time += static_cast<double>(Time::DeltaTime() * playbackSpeed);
    if (length <= 0.0f || _time < length) return;
    if (isLooping) {
        // The remainder keeps the overshoot: with a length of 10, a time of 10.5 becomes 0.5.
        _time = std::fmod(_time, static_cast<double>(length));
    } else {
        _time = length;
        _playing = false;
    }
    // Comes after the state is settled, so a handler's own Play, Stop or SetTime is not
    // overwritten.
    loopPointReached.Raise();
}

} // namespace engine
