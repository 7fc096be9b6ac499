#pragma once
// The rewarded placement's closed event: authored bindings and code listeners, given whether the
// reward was earned.

#include "engine/ui/UiEvent.h"

namespace RerozevavFoundation::Ads::Impl {

using OnRewardedClosedEvent = engine::UiEvent<bool>;

} // namespace RerozevavFoundation::Ads::Impl
