#include "gameplay/enemies/FeelPlayer.h"

#include "engine/core/Registry.h"

void FeelPlayer::Register(engine::Registry& r) {
    r.Component<FeelPlayer>("FeelPlayer").Field("radius", &FeelPlayer::radius);
}
