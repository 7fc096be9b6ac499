#pragma once
// The ad networks, by the values that settings and analytics use.

namespace RerozevavFoundation::Ads {

enum class AdPlatform { IronSource = 0, Max = 1, Admob = 2, Yandex = 3, TopOn = 4, Odeeo = 5, Transsion = 6 };

} // namespace RerozevavFoundation::Ads
