#pragma once
// The consent service's answers: the user's consent status, whether a privacy-options entry point
// is needed, and the error a request or form ends with.

#include <string>

namespace sdk {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
enum class PrivacyOptionsRequirementStatus { Unknown, NotRequired, Required };

enum class ConsentErrorCode { Internal = 1, Internet = 2, InvalidOperation = 3, Timeout = 4 };

struct ConsentFormError {
    ConsentErrorCode code = ConsentErrorCode::Internal;
    std::string message;
};

const char* ConsentStatusName(ConsentStatus status);

} // namespace sdk
