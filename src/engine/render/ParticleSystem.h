#pragma once
// A particle effect as data: the app draws `emissionCount` particles spread over each `duration`,
// each living `startLifetime`, with their picture taken from row `textureSheetRowIndex` of a
// texture sheet. Play, Stop and Clear act on child particle systems too unless told otherwise.

#include "engine/math/Math.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

class Registry;

class ParticleSystem : public Renderer {
public:
    float duration = 5.0f; // seconds of one emission cycle
    bool loop = true;
    bool playOnAwake = true;
    int emissionCount = 10; // particles per cycle
    float startLifetime = 5.0f;
    float startSize = 1.0f;
    float startSpeed = 5.0f;
    Color startColor = Color::White();
    int textureSheetColumns = 1;
    int textureSheetRows = 1;
    int textureSheetRowIndex = 0; // which row the particles use

    // Starts a new emission (a stopped effect starts over); resumes a paused one; nothing while
    // already emitting.
    void Play(bool withChildren = true);
    // Ends emission; the particles already out live on until Clear or their lifetime ends.
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Pause(bool withChildren = true);

    // Emitting, or particles still alive after a stop.
    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _emitting; }
    bool IsPaused() const { return _paused; }
    // Seconds into the current cycle.
    float Time() const { return _time; }
    // Particles emitted since the last Play or Clear and still alive.
    int ParticleCount() const;
    struct LiveParticle {
        int index = 0;    // emission number since the last Play
        float age = 0.0f; // seconds since it left
    };
    // The particles ParticleCount counts, oldest first, for whoever draws them; `out` is replaced.
    void LiveParticles(std::vector<LiveParticle>& out) const;

    // The cell of the texture sheet the particles show, in texture coordinates with the origin at the
    // lower left: row `textureSheetRowIndex` counted from the top (kept within the sheet), column
    // `column` of it.
    Rect SheetFrame(int column = 0) const;

    // Moves the effect on by `deltaSeconds`; the render system calls it while the effect plays.
    void Advance(float deltaSeconds);

    static void Register(Registry& registry);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    template <typename F> void ForEach(bool withChildren, F&& action);
    void Track(bool on);
    // Emission numbers [first, last] of the live particles; false when there are none.
    bool LiveRange(long long& first, long long& last) const;

    bool _playing = false;
    bool _emitting = false;
    bool _paused = false;
    float _time = 0.0f;       // within the cycle
    double _elapsed = 0.0;    // since Play, all cycles
    double _stoppedAt = -1.0; // _elapsed when emission ended; below 0 while emitting
    double _clearedAt = 0.0;  // particles emitted before this _elapsed are gone
};

} // namespace engine
