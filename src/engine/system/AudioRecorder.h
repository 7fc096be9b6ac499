#pragma once
// An audio back end that keeps every request in order, for tests; thread-safe.

#include "engine/system/AudioBackend.h"

#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioRecorder : public AudioBackend {
public:
    void Play(const SoundRequest& request) override;

    std::vector<SoundRequest> Requests() const;
    // Only the names, in order.
    std::vector<std::string> Names() const;
    int Count(const std::string& name) const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<SoundRequest> _requests;
};

} // namespace engine
