/*
 * Collects sound requests in a list that tests can read back while other threads are still
 * playing. Each method takes the same mutex, and the readers return copies or counts, so a result
 * stays valid after a later Play or Clear.
 */
#include "engine/system/AudioRecorder.h"

#include <algorithm>

namespace engine {

void AudioRecorder::Play(const SoundRequest& request) {
    std::lock_guard lock(_mutex);
    _requests.push_back(request);
}

std::vector<SoundRequest> AudioRecorder::Requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

std::vector<std::string> AudioRecorder::Names() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> names;
    names.reserve(_requests.size());
    for (const SoundRequest& r : _requests)
        names.push_back(r.name);
    return names;
}

int AudioRecorder::Count(const std::string& name) const {
    std::lock_guard lock(_mutex);
    // Names must match exactly, including case.
    return static_cast<int>(std::count_if(_requests.begin(), _requests.end(),
                                          [&](const SoundRequest& r) { return r.name == name; }));
}

void AudioRecorder::Clear() {
    std::lock_guard lock(_mutex);
    _requests.clear();
}

} // namespace engine
