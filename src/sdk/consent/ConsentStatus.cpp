/*
 * Turns a consent status into its enumerator's name, a string literal the caller need not free;
 * values outside the enumeration read "Unknown".
 */
#include "sdk/consent/ConsentStatus.h"

namespace sdk {

const char* ConsentStatusName(ConsentStatus status) {
    switch (status) {
    case ConsentStatus::Unknown:
        return "Unknown";
    case ConsentStatus::NotRequired:
        return "NotRequired";
    case ConsentStatus::Required:
        return "Required";
    case ConsentStatus::Obtained:
        return "Obtained";
    }
    return "Unknown";
}

} // namespace sdk
