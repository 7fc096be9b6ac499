/*
 * Computes a particle effect from a clock instead of storing particles. Advance moves _elapsed on,
 * while Play, Stop and Clear set the marks _stoppedAt and _clearedAt; LiveRange turns these into
 * the range of live emission numbers that ParticleCount and LiveParticles use. The effect is on
 * the RenderSystem's list from Play until its last particle has died, or until it is cleared after
 * a stop or disabled.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

template <typename F> void ParticleSystem::ForEach(bool withChildren, F&& action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>(true))
        action(*p);
}

void ParticleSystem::Track(bool on) {
    auto* system = GetWorld().FindSystem<RenderSystem>();
    if (!system) return;
    if (on)
        system->AddParticles(*this);
    else
        system->RemoveParticles(*this);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        // Checked first, so a paused effect continues where it was, even one that had stopped
        // emitting and only had particles left.
        if (p._paused) {
            p._paused = false;
            return;
        }
        if (p._emitting) return;
        p._playing = p._emitting = true;
        p._time = 0.0f;
        // Resetting the clock also drops particles left from an earlier run, since their emission
        // numbers are derived from it.
        p._elapsed = p._clearedAt = 0.0;
        p._stoppedAt = -1.0;
        p.Track(true);
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        p._paused = false;
        if (p._emitting) {
            p._emitting = false;
            // Set before ParticleCount below, which reads it: a Stop right after Play, at 0
            // seconds, then counts no particles and the effect ends at once.
            p._stoppedAt = p._elapsed;
        }
        if (p._playing && p.ParticleCount() == 0) {
            p._playing = false;
            p.Track(false);
        }
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        p._clearedAt = p._elapsed;
        // While still emitting, the effect plays on and new particles follow; after a stop nothing
        // is left to show, so it ends here.
        if (p._playing && !p._emitting) {
            p._playing = false;
            p.Track(false);
        }
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        if (p._playing) p._paused = true;
    });
}

bool ParticleSystem::LiveRange(long long& first, long long& last) const {
    if (!_playing || emissionCount <= 0 || duration <= 0.0f) return false;
    // Particle j leaves at j * interval; it counts from then (if not cleared) for its lifetime.
    double interval = static_cast<double>(duration) / emissionCount;
    // With duration 5, 10 particles and lifetime 5, the interval is 0.5. At 7 seconds the age
    // limit gives floor(2 / 0.5) + 1 = 5 and the last number is floor(7 / 0.5) = 14, so ten are
    // alive. The age limit is negative early on, hence the 0.
    first = std::max({0LL, static_cast<long long>(std::ceil(_clearedAt / interval)),
                      static_cast<long long>(std::floor((_elapsed - startLifetime) / interval)) + 1});
    last = static_cast<long long>(std::floor(_elapsed / interval));
    double end = loop ? -1.0 : duration;
    if (_stoppedAt >= 0.0) end = end < 0.0 ? _stoppedAt : std::min(end, _stoppedAt);
    // The end itself is excluded: a single 5 second cycle at interval 0.5 ends with ceil(10) - 1 =
    // 9, giving exactly 10 particles. Stopping at 1.2 gives ceil(2.4) - 1 = 2.
    if (end >= 0.0) last = std::min(last, static_cast<long long>(std::ceil(end / interval)) - 1);
    return last >= first;
}

int ParticleSystem::ParticleCount() const {
    long long first = 0, last = -1;
    return LiveRange(first, last) ? static_cast<int>(last - first + 1) : 0;
}

void ParticleSystem::LiveParticles(std::vector<LiveParticle>& out) const {
    out.clear();
    long long first = 0, last = -1;
    if (!LiveRange(first, last)) return;
    double interval = static_cast<double>(duration) / emissionCount;
    // The age is subtracted in double and narrowed afterwards, so it stays precise when a looping
    // effect has run for long.
    for (long long j = first; j <= last; ++j)
        out.push_back(
            {static_cast<int>(j), static_cast<float>(_elapsed - static_cast<double>(j) * interval)});
}

Rect ParticleSystem::SheetFrame(int column) const {
    int rows = std::max(textureSheetRows, 1);
    int columns = std::max(textureSheetColumns, 1);
    int row = std::clamp(textureSheetRowIndex, 0, rows - 1);
    column = std::clamp(column, 0, columns - 1);
    float width = 1.0f / static_cast<float>(columns);
    float height = 1.0f / static_cast<float>(rows);
    // Rows count from the top but v from the bottom: in a 4 by 4 sheet, row 1 and column 2 give x
    // = 0.5 and y = 1 - 2 * 0.25 = 0.5.
    return {static_cast<float>(column) * width, 1.0f - static_cast<float>(row + 1) * height, width, height};
}

void ParticleSystem::Advance(float deltaSeconds) {
    if (!_playing || _paused) return;
    _elapsed += deltaSeconds;
    if (_emitting) {
        if (loop) {
            _time = static_cast<float>(std::fmod(_elapsed, static_cast<double>(duration)));
        } else if (_elapsed >= duration) {
            _time = duration;
            _emitting = false;
            // The end of the cycle, not _elapsed, so a long frame that overshoots does not add
            // emissions or prolong the effect.
            _stoppedAt = duration;
        } else {
            _time = static_cast<float>(_elapsed);
        }
    }
    // Emission must be over first, because _stoppedAt is -1 until then. A 5 second cycle with
    // lifetime 5 finishes at 10 seconds.
    if (!_emitting && _elapsed >= _stoppedAt + startLifetime) {
        _playing = false;
        Track(false);
    }
}

void ParticleSystem::OnEnable() {
    // Starts this system alone; a child with playOnAwake starts from its own OnEnable.
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    _playing = _emitting = _paused = false;
    _clearedAt = _elapsed;
    Track(false);
}

void ParticleSystem::Register(Registry& r) {
    ENGINE_COMPONENT(r, ParticleSystem)
        .Base<Renderer>()
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("emissionCount", &ParticleSystem::emissionCount)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("textureSheetColumns", &ParticleSystem::textureSheetColumns)
        .Field("textureSheetRows", &ParticleSystem::textureSheetRows)
        .Field("textureSheetRowIndex", &ParticleSystem::textureSheetRowIndex);
}

} // namespace engine
