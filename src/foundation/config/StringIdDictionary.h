#pragma once
// An authored text-to-text table (an event key to its token, a placement to its ad-unit id).

#include <map>
#include <string>

namespace RerozevavFoundation::Config {

using StringIdDictionary = std::map<std::string, std::string>;

} // namespace RerozevavFoundation::Config
