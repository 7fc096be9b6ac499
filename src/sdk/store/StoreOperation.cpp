/*
 * Maps each store update error to the text of its enumerator, as string literals that callers need
 * not free.
 */
#include "sdk/store/StoreOperation.h"

namespace sdk {

const char* StoreUpdateErrorName(StoreUpdateError error) {
    switch (error) {
    case StoreUpdateError::None:
        return "None";
    case StoreUpdateError::ApiNotAvailable:
        return "ApiNotAvailable";
    case StoreUpdateError::StoreNotFound:
        return "StoreNotFound";
    case StoreUpdateError::InternalError:
        return "InternalError";
    case StoreUpdateError::InvalidRequest:
        return "InvalidRequest";
    case StoreUpdateError::UpdateUnavailable:
        return "UpdateUnavailable";
    case StoreUpdateError::UpdateNotAllowed:
        return "UpdateNotAllowed";
    case StoreUpdateError::UserCanceled:
        return "UserCanceled";
    case StoreUpdateError::UpdateFailed:
        return "UpdateFailed";
    }
    // Reached only by a value outside the enumerators, such as a cast integer. Without a default
    // case, compilers that check switches can warn when a new error has no name here.
    return "None";
}

} // namespace sdk
