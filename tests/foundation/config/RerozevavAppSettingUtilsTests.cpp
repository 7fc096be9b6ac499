/*
 * Checks how the app secret travels from the settings asset to the web client: it is kept as
 * Base64 over scrambled text, and reading it undoes the Base64 and then XORs the result with a key
 * held in the same settings. The tests climb from the bottom: first the XOR and its UTF-16
 * conversion, then Base64, then the whole path through the settings object and
 * RestClientAppSettings. The held settings, the resource root and its cache are static state, so
 * the test that moves the root puts it back before it ends.
 */
#include "foundation/config/RerozevavAppSettingUtils.h"

#include "engine/core/Resources.h"
#include "foundation/FoundationServicesFixture.h"
#include "foundation/config/RestClientAppSettings.h"
#include "foundation/util/Base64.h"
#include "foundation/util/Utf16.h"

#include <filesystem>
#include <optional>
#include <string>

using RerozevavFoundation::Config::DoduzuvarEruRiveruraDivevu;
using RerozevavFoundation::Config::RerozevavAppSettingUtils;
using RerozevavFoundation::Config::RestClientAppSettings;
using RerozevavFoundation::Util::Base64;
using RerozevavFoundation::Util::Utf16;

namespace {

class SettingUtilsTest : public FoundationServicesFixture {};

// ---- scrambling

struct XorCase {
    const char* name;
    std::string data;
    std::string key;
};

// XOR is its own inverse, so one routine serves both directions: a second pass with the same key
// has to restore the text.
class XorEncodeStringTwice : public SettingUtilsTest, public ::testing::WithParamInterface<XorCase> {};

TEST_P(XorEncodeStringTwice, GivesTheTextBack) {
    const std::string once = RerozevavAppSettingUtils::XorEncodeString(GetParam().data, GetParam().key);
    // Empty text has nothing to alter, so it is left out of the check that the first pass changed
    // something.
    if (!GetParam().data.empty()) {
        EXPECT_NE(once, GetParam().data);
    }
    EXPECT_EQ(RerozevavAppSettingUtils::XorEncodeString(once, GetParam().key), GetParam().data);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// The last case needs the string form to carry an unpaired surrogate: 0x0061 ^ 0xD83D = 0xD85C,
// and 0xD85C ^ 0xD83D gives 0x0061 back. If the first pass wrote U+FFFD instead, the second could
// not recover the 'a'.
INSTANTIATE_TEST_SUITE_P(
    Texts, XorEncodeStringTwice,
    ::testing::Values(XorCase{"KeyShorterThanText", R"({"admob": {"banner": "ca-app-pub-1/2"}})", "k3y"},
                      XorCase{"KeyLongerThanText", "ab", "a-much-longer-key"},
                      XorCase{"EmptyText", "", "key"},
                      XorCase{"TwoByteCharacters", "caf\xC3\xA9 na\xC3\xAFve", "cl\xC3\xA9"},
                      XorCase{"CharactersBeyondSixteenBits", "smile \xF0\x9F\x98\x80 twice \xF0\x9F\x98\x80",
                              "\xF0\x9F\x94\x91"},
                      // 'a' against the high half of the key's pair leaves a lone surrogate unit.
                      XorCase{"LoneSurrogateInBetween", "a", "\xF0\x9F\x98\x80"}),
    [](const auto& info) { return std::string(info.param.name); });

// The key starts over after its second unit: 0x61^1=0x60, 0x62^2=0x60, 0x63^1=0x62, 0x64^2=0x66,
// 0x65^1=0x64.
TEST_F(SettingUtilsTest, EachUnitIsXoredWithTheKeyRepeatedFromItsStart) {
    EXPECT_EQ(RerozevavAppSettingUtils::XorEncodeString("abcde", std::string("\x01\x02", 2)), "``bfd");
}

TEST_F(SettingUtilsTest, XorWorksOnSixteenBitUnitsNotBytes) {
    // U+00E9 is one unit (0x00E9), two bytes in UTF-8; 0x00E9 ^ 0x0001 = U+00E8.
    EXPECT_EQ(RerozevavAppSettingUtils::XorEncodeString("\xC3\xA9", "\x01"), "\xC3\xA8");
}

TEST_F(SettingUtilsTest, AnEmptyKeyIsRefusedWithAnError) {
    EXPECT_EQ(RerozevavAppSettingUtils::XorEncodeString("some text", ""), "");
    EXPECT_TRUE(log.Contains("XorEncodeString", engine::LogLevel::Error));
}

TEST_F(SettingUtilsTest, AMalformedUtf8ByteReadsAsTheReplacementCharacter) {
    // The literal is split because a hex escape takes in every hex digit that follows, so an
    // unsplit b would become part of the \xFF escape.
    EXPECT_EQ(Utf16::FromUtf8("a\xFF"
                              "b"),
              (std::u16string{u'a', u'\xFFFD', u'b'}));
    // Each rejected byte yields its own U+FFFD, so two bad bytes give two units rather than one
    // for the whole sequence.
    EXPECT_EQ(Utf16::FromUtf8("\xC0\xAF"), (std::u16string{u'\xFFFD', u'\xFFFD'})) << "an overlong form";
    EXPECT_EQ(Utf16::FromUtf8("\xE2\x82"), (std::u16string{u'\xFFFD', u'\xFFFD'})) << "cut short";
}

// ---- Base64

TEST_F(SettingUtilsTest, Base64RoundTripsAndPads) {
    // The bytes 00 FF FE split into the six-bit values 0, 15, 63 and 62, which reaches both '/'
    // and '+'. The explicit length keeps the leading zero byte from ending the string.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {std::string("\x00\xFF\xFE", 3), "AP/+"}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64::Encode(bytes), text);
        EXPECT_EQ(Base64::Decode(text), std::optional<std::string>(bytes)) << text;
    }
    EXPECT_EQ(Base64::Decode("Zm9v\r\nYg=="), std::optional<std::string>("foob"))
        << "line breaks are skipped";
}

TEST_F(SettingUtilsTest, Base64RefusesWhatIsNotBase64) {
    // In order: a length that is no multiple of four, a lone data character (six bits cannot fill
    // a byte), data after the padding, a character outside the alphabet, padding before the last
    // data character, and padding at the front.
    for (const char* text : {"Zg=", "Z===", "Zg==Zm9v", "Zm9v!A==", "Zm=v", "=Zm9"})
        EXPECT_EQ(Base64::Decode(text), std::nullopt) << text;
}

// ---- the app secret

TEST_F(SettingUtilsTest, TheAuthoredSecretUnscramblesWithTheAuthoredKey) {
    const auto settings = DoduzuvarEruRiveruraDivevu::AppSettings();
    ASSERT_TRUE(settings);
    EXPECT_FALSE(settings->AndroidAppSecret.empty());
    EXPECT_EQ(settings->AppSecret(), "test-app-secret-0001");
    EXPECT_EQ(RestClientAppSettings().AppSecret(), std::optional<std::string>("test-app-secret-0001"));
    EXPECT_EQ(RestClientAppSettings().ServiceUrl(), settings->crossPromotionUrl);
    // Searching backwards from position 0 can match only at the front, which makes this a prefix
    // test.
    EXPECT_EQ(settings->runtimeUrlAndroid.rfind("https://", 0), 0u);
}

struct SecretCase {
    const char* name;
    std::string secret;
    std::string key;
};

class AppSecretIsEmpty : public SettingUtilsTest, public ::testing::WithParamInterface<SecretCase> {};

TEST_P(AppSecretIsEmpty, AndTheWebClientSendsItEmpty) {
    AppSettings settings;
    settings.AndroidAppSecret = GetParam().secret;
    settings.runtimeCodeAndroid = GetParam().key;
    EXPECT_EQ(settings.AppSecret(), "");
    EXPECT_FALSE(log.Contains("XorEncodeString")) << "an empty key never reaches the scrambling routine";

    DoduzuvarEruRiveruraDivevu::SetAppSettings(std::make_shared<AppSettings>(settings));
    // The optional is engaged and holds empty text, unlike the nullopt given when there is no
    // settings asset.
    EXPECT_EQ(RestClientAppSettings().AppSecret(), std::optional<std::string>(""));
}

// EmptyKey carries valid Base64, so the key alone decides that case.
INSTANTIATE_TEST_SUITE_P(Settings, AppSecretIsEmpty,
                         ::testing::Values(SecretCase{"EmptySecret", "", "key"},
                                           SecretCase{"EmptyKey", Base64::Encode("scrambled"), ""},
                                           SecretCase{"SecretNotBase64", "not base64!", "key"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingUtilsTest, ASecretThatIsNotBase64IsAnErrorThatDoesNotShowIt) {
    AppSettings settings;
    // Twelve characters is a valid Base64 length, so the '-' is what gets this value refused.
    settings.AndroidAppSecret = "pl41n-s3cret";
    settings.runtimeCodeAndroid = "key";
    EXPECT_EQ(settings.AppSecret(), "");
    EXPECT_TRUE(log.Contains("AndroidAppSecret is not Base64", engine::LogLevel::Error));
    EXPECT_FALSE(log.Contains("pl41n-s3cret"));
}

TEST_F(SettingUtilsTest, WithoutTheAssetTheWebClientGetsNoSecretAndNoServiceAddress) {
    const std::string empty = dataDir + "/no-assets";
    std::filesystem::create_directories(empty);
    engine::Resources::SetRoot(empty);
    engine::Resources::ClearCache();
    // Dropping the held settings makes the next read load again, now from the empty root; the
    // cache was cleared first so that an asset loaded earlier cannot answer.
    DoduzuvarEruRiveruraDivevu::SetAppSettings(nullptr);
    EXPECT_EQ(RestClientAppSettings().AppSecret(), std::nullopt);
    EXPECT_EQ(RestClientAppSettings().ServiceUrl(), "");
    // The checks above are EXPECTs, so a failed one still lets the root be restored for later
    // tests.
    engine::Resources::SetRoot(engine::Resources::BuildRoot());
    engine::Resources::ClearCache();
}

} // namespace
