#pragma once
// The template size of a native overlay ad.

namespace RerozevavFoundation::Ads {

enum class NativeOverlaySize { Small = 0, Medium = 1 };

} // namespace RerozevavFoundation::Ads
