/*
 * Plays named clips after a delay: Play stamps a request with its due time and queues it, and
 * Update takes the due ones out and starts them. Open has to succeed first, since it loads the
 * clips and sets the flag without which both do nothing. The mutex guards the queue alone; the due
 * list and the list of reported names belong to the thread that calls Update.
 */
#include "app/audio/SdlAudioBackend.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace app {

namespace {
constexpr int Channels = 16;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (_open) {
        // Playback stops before the chunks are freed, as a playing channel still reads its chunk;
        // the mixer closes after both.
        Mix_HaltChannel(-1);
        for (auto& [name, chunk] : _clips)
            Mix_FreeChunk(chunk);
        Mix_CloseAudio();
    }
    if (_audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::Open(const std::string& folder) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning("sound: no audio (", SDL_GetError(), "); the game plays silent");
        return false;
    }
    _audioStarted = true;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::Log::Warning("sound: no sound device (", Mix_GetError(), "); the game plays silent");
        return false;
    }
    _open = true;
    Mix_AllocateChannels(Channels);
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception, and the device stays open without clips.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".wav") continue;
        Mix_Chunk* chunk = Mix_LoadWAV(entry.path().string().c_str());
        if (!chunk) {
            engine::Log::Error("sound: cannot read ", entry.path().string(), ": ", Mix_GetError());
            continue;
        }
        // The key is the file name without its extension, so click.wav is asked for as "click".
        _clips[entry.path().stem().string()] = chunk;
    }
    if (ec) engine::Log::Error("sound: cannot read the folder ", folder, ": ", ec.message());
    engine::Log::Info("sound: ", _clips.size(), " clips from ", folder);
    return true;
}

void SdlAudioBackend::Play(const engine::SoundRequest& request) {
    if (!_open) return;
    std::lock_guard lock(_mutex);
    auto delay = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(std::max(0.0f, request.delay)));
    _queue.push_back({request, Clock::now() + delay});
}

void SdlAudioBackend::Update() {
    if (!_open) return;
    Clock::time_point now = Clock::now();
    _due.clear();
    {
        std::lock_guard lock(_mutex);
        // Requests still waiting go to the front and due ones behind the split. The stable order
        // starts sounds due in the same frame as they were queued.
        auto split = std::stable_partition(_queue.begin(), _queue.end(),
                                           [&](const Pending& p) { return p.due > now; });
        // Moved out under the lock but played after it, so a thread calling Play does not wait for
        // the mixer.
        _due.assign(std::make_move_iterator(split), std::make_move_iterator(_queue.end()));
        _queue.erase(split, _queue.end());
    }
    for (const Pending& p : _due) {
        auto it = _clips.find(p.request.name);
        if (it == _clips.end()) {
            // A missing name is logged once, not at each request.
            if (std::find(_missingReported.begin(), _missingReported.end(), p.request.name) ==
                _missingReported.end()) {
                engine::Log::Warning("sound: no clip assets/Sounds/", p.request.name, ".wav");
                _missingReported.push_back(p.request.name);
            }
            continue;
        }
        int channel = Mix_PlayChannel(-1, it->second, 0);
        if (channel < 0) continue; // every channel busy: the sound is dropped
        // The channel is known only once the clip has started, so its volume follows; 0.5 becomes
        // 64 of 128.
        Mix_Volume(channel,
                   static_cast<int>(std::lround(std::clamp(p.request.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
        ++_started;
    }
}

} // namespace app
