/*
 * Maps an error kind to a short fixed English text; a value outside the enumeration gives
 * "unknown".
 */
#include "engine/web/WebResponse.h"

namespace engine {

const char* ToString(WebErrorKind kind) {
    switch (kind) {
    case WebErrorKind::None:
        return "none";
    case WebErrorKind::Network:
        return "network error";
    case WebErrorKind::Http:
        return "HTTP error";
    case WebErrorKind::Data:
        return "data error";
    }
    return "unknown";
}

} // namespace engine
