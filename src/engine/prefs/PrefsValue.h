#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace engine {

// A stored preference: a 32-bit int, a float or a UTF-8 string. The kind is kept with the value.
using PrefsValue = std::variant<int32_t, float, std::string>;

} // namespace engine
