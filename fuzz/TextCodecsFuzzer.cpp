// Base64, UTF-16 and the settings' XOR scrambling: every round trip gives its input back.

#include "FuzzSupport.h"

#include "foundation/config/RerozevavAppSettingUtils.h"
#include "foundation/util/Base64.h"
#include "foundation/util/Utf16.h"

#include <string>

using RerozevavFoundation::Config::RerozevavAppSettingUtils;
using RerozevavFoundation::Util::Base64;
using RerozevavFoundation::Util::Utf16;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpOnce();
    const std::string bytes(fuzz::Text(data, size));

    const std::string encoded = Base64::Encode(bytes);
    fuzz::Check(encoded.size() % 4 == 0, "Base64 text comes in groups of four");
    const auto decoded = Base64::Decode(encoded);
    fuzz::Check(decoded && *decoded == bytes, "Base64 decode(encode(x)) == x", encoded);
    // Read as Base64 text, whatever decodes encodes to text that decodes to the same bytes.
    if (const auto read = Base64::Decode(bytes)) {
        const auto again = Base64::Decode(Base64::Encode(*read));
        fuzz::Check(again && *again == *read, "Base64 decode(encode(decode(t))) == decode(t)", bytes);
    }

    // UTF-8 that does not read cleanly becomes U+FFFD once; after that it is stable.
    const std::string normal = Utf16::ToUtf8(Utf16::FromUtf8(bytes));
    fuzz::Check(Utf16::ToUtf8(Utf16::FromUtf8(normal)) == normal, "UTF-8 through UTF-16 is stable", bytes);
    // Any sequence of 16-bit units, lone surrogates included, survives UTF-8.
    std::u16string units;
    for (size_t i = 0; i + 1 < size; i += 2)
        units.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    fuzz::Check(Utf16::FromUtf8(Utf16::ToUtf8(units)) == units, "UTF-16 units survive UTF-8");

    // The first byte splits the key from the text; XOR twice with one key is the identity.
    if (size > 1) {
        const size_t keyLength = 1 + data[0] % (size - 1);
        const std::string key = bytes.substr(1, keyLength);
        const std::string text = bytes.substr(1 + keyLength);
        const std::string once = RerozevavAppSettingUtils::XorEncodeString(text, key);
        const std::string twice = RerozevavAppSettingUtils::XorEncodeString(once, key);
        fuzz::Check(twice == Utf16::ToUtf8(Utf16::FromUtf8(text)), "XOR twice with one key is the identity");
    }
    return 0;
}
