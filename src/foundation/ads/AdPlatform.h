#pragma once
// The ad networks, by the values that settings and analytics use.

#include <string>

namespace engine {
class Registry;
}

namespace RerozevavFoundation::Ads {

enum class AdPlatform { IronSource = 0, Max = 1, Admob = 2, Yandex = 3, TopOn = 4, Odeeo = 5, Transsion = 6 };

// The value's name ("Max", "Admob", "Yandex", ...), the network or source name in analytics; the
// number as text for a value outside the table.
std::string AdPlatformName(AdPlatform platform);
// Lets settings name the value ("adPlatform": "Admob") as well as number it.
void RegisterAdPlatform(engine::Registry& registry);

} // namespace RerozevavFoundation::Ads
