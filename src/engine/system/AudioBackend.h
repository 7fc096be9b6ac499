#pragma once
// Where sound requests go: the sound device in the app, a recorder in tests.

#include "engine/system/SoundRequest.h"

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // May be called from any thread.
    virtual void Play(const SoundRequest& request) = 0;
};

} // namespace engine
