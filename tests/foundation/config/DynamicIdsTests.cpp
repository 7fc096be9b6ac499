/*
 * Tests the ad unit ids that a downloaded JSON text puts over the authored ones. ParseAdSettings
 * fills the dynamic fields from a text, or changes none of them when it is refused, and the
 * placement look-ups prefer those fields to the authored maps. LoadCachedDynamicID takes the
 * stored copy through unscrambling into the same fields, and erases a copy it cannot use. The last
 * tests cover ApplyChange, which puts a changed version in place of the settings that readers
 * share.
 */
#include "foundation/config/DoduzuvarEruRiveruraDivevu.h"

#include "foundation/FoundationServicesFixture.h"
#include "foundation/config/RerozevavAppSettingUtils.h"
#include "foundation/data/TRXData.h"

#include <string>

using RerozevavFoundation::Config::DoduzuvarEruRiveruraDivevu;
using RerozevavFoundation::Config::RerozevavAppSettingUtils;
using RerozevavFoundation::Config::StringIdDictionary;
using RerozevavFoundation::Data::TRXData;
using CachedCopy = RerozevavFoundation::Config::RerozevavAppSettings::CachedCopy;

namespace {

// Each value is different, so an id that ends up in the wrong field is noticed.
constexpr const char* FullText = R"({
  "admob": {"appOpen": "d-aoa", "banner": "d-banner", "interstitial": "d-inter", "rewarded": "d-rewarded",
            "mrec": "d-mrec", "nativeOverlay": "d-overlay",
            "nativeAd": {"home": "d-native"}, "immersiveAd": {"pause": "d-immersive"}},
  "yandex": {"appOpen": "d-yandex"}})";

// Stored copies as a download leaves them: Base64 of the text's UTF-16 units XOR the key's, worked
// out apart from the code under test, so a broken scrambling or encoding fails here.
// {"admob":{"banner":"d-banner","nativeAd":{"home":"d-native"}}} scrambled with "key" ...
constexpr const char* BannerAndNativeWithKey =
    "EEcYDwgWCUdDEEcbCgsXDhdbUUcdRgcYBQscGUdVSQsYHwwPDiQdSV8CSQ0WBgBbUUcdRgsYHwwPDkcEFhg=";
// ... and with "another-key".
constexpr const char* BannerAndNativeWithAnotherKey =
    "GkwOEAUKEA9RHlsDDwEaDRdQF0kBVAMPARoNF1ABSQsYFQcZESkBUBcQRxEOAwpWUkcWAAUEDQgYClYVGA8=";
// "[1, 2]" scrambled with "key".
constexpr const char* ArrayWithKey = "MFRVS1ck";

class DynamicIdsTest : public FoundationServicesFixture {
protected:
    // A stored copy as a download leaves it.
    static void StoreCopy(const char* stored) {
        TRXData::SetRuntimeDynamicIDs(stored);
        // A real time in the past, so a test can tell an erased time, which reads as MinValue,
        // from one that was left alone.
        TRXData::SetLastSuccessLoadDynamicID(engine::DateTime::Now().AddMinutes(-5));
    }
    // A separate object that the tests change directly, without touching the shared settings.
    AppSettings settings;
};

TEST_F(DynamicIdsTest, EveryMemberFillsItsField) {
    ASSERT_TRUE(settings.ParseAdSettings(FullText));
    const auto& ids = settings.DynamicIds();
    EXPECT_EQ(ids.admobAoa, "d-aoa");
    EXPECT_EQ(ids.admobBanner, "d-banner");
    EXPECT_EQ(ids.admobInterstitial, "d-inter");
    EXPECT_EQ(ids.admobRewarded, "d-rewarded");
    EXPECT_EQ(ids.admobMrec, "d-mrec");
    EXPECT_EQ(ids.admobNativeOverlay, "d-overlay");
    EXPECT_EQ(ids.admobNatives, (StringIdDictionary{{"home", "d-native"}}));
    EXPECT_EQ(ids.admobImmersives, (StringIdDictionary{{"pause", "d-immersive"}}));
    EXPECT_EQ(ids.yandexAoa, "d-yandex");
}

TEST_F(DynamicIdsTest, AnAdmobObjectWithoutMrecClearsOnlyTheMrec) {
    // The first text gives the mrec a value, so the empty string afterwards means that it was
    // cleared and not merely never filled.
    ASSERT_TRUE(settings.ParseAdSettings(FullText));
    ASSERT_TRUE(settings.ParseAdSettings(R"({"admob": {"appOpen": "a", "banner": "b", "interstitial": "i",
                                             "rewarded": "r", "nativeOverlay": "n"}})"));
    const auto& ids = settings.DynamicIds();
    EXPECT_EQ(ids.admobMrec, "");
    EXPECT_EQ(ids.admobBanner, "b");
    EXPECT_EQ(ids.admobNativeOverlay, "n");
}

TEST_F(DynamicIdsTest, ATextOverwritesEveryFieldEvenThoseItLeavesOut) {
    ASSERT_TRUE(settings.ParseAdSettings(FullText));
    // An empty object is a valid text, so it is accepted and resets the fields, unlike the refused
    // texts further down, which change nothing.
    ASSERT_TRUE(settings.ParseAdSettings("{}"));
    const auto& ids = settings.DynamicIds();
    EXPECT_EQ(ids.admobAoa, "");
    EXPECT_TRUE(ids.admobNatives.empty());
    EXPECT_EQ(ids.yandexAoa, "");
}

TEST_F(DynamicIdsTest, NullGivesEmptyAndOtherKindsTheirJsonText) {
    ASSERT_TRUE(settings.ParseAdSettings(
        R"({"admob": {"appOpen": null, "banner": 1234, "mrec": true, "rewarded": {"a": 1}}, "yandex": {}})"));
    const auto& ids = settings.DynamicIds();
    EXPECT_EQ(ids.admobAoa, "");
    EXPECT_EQ(ids.admobBanner, "1234");
    EXPECT_EQ(ids.admobMrec, "true");
    // The nested object comes back in compact form, without the space the source had after the
    // colon.
    EXPECT_EQ(ids.admobRewarded, R"({"a":1})");
    EXPECT_EQ(ids.yandexAoa, "");
}

// One refused text. The name becomes part of the generated test's name, so it may hold letters and
// digits but no spaces.
struct BadText {
    const char* name;
    const char* text;
};

class DynamicIdsBadText : public DynamicIdsTest, public ::testing::WithParamInterface<BadText> {};

TEST_P(DynamicIdsBadText, ChangesNoFieldAndNamesTheSource) {
    // Fills the fields first, so that keeping the old values can be told apart from leaving them
    // empty.
    ASSERT_TRUE(settings.ParseAdSettings(FullText));
    EXPECT_FALSE(settings.ParseAdSettings(GetParam().text, "test download"));
    EXPECT_EQ(settings.DynamicIds().admobBanner, "d-banner");
    EXPECT_EQ(settings.DynamicIds().yandexAoa, "d-yandex");
    EXPECT_TRUE(log.Contains("test download", engine::LogLevel::Error));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DynamicIdsBadText,
    ::testing::Values(BadText{"NotJson", "{\"admob\": "}, BadText{"Empty", ""}, BadText{"AnArray", "[1, 2]"},
                      BadText{"AdmobNotAnObject", R"({"admob": "banner"})"},
                      // "admob" comes first and is fine; nothing of it is kept either.
                      BadText{"YandexNotAnObject", R"({"admob": {"banner": "new"}, "yandex": 3})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DynamicIdsTest, ATextNestedTooDeeplyChangesNoField) {
    ASSERT_TRUE(settings.ParseAdSettings(FullText));
    // The brackets are balanced and the text is valid JSON, so depth is the sole reason to refuse
    // it. Code that recursed once per level could run out of stack at 50000 levels.
    const std::string deep =
        R"({"admob": {"banner": )" + std::string(50000, '[') + std::string(50000, ']') + "}}";
    EXPECT_FALSE(settings.ParseAdSettings(deep, "test download"));
    EXPECT_EQ(settings.DynamicIds().admobBanner, "d-banner");
    EXPECT_TRUE(log.Contains("test download: nested deeper than", engine::LogLevel::Error));
}

TEST_F(DynamicIdsTest, APlacementMapSkipsEmptyNamesAndValues) {
    const engine::Json token =
        engine::Json::parse(R"({"Main_Menu": "id-1", "": "id-2", "empty": "", "gone": null})");
    // The name keeps its capitals here. The parser does not change case; lower-casing happens in
    // the look-up.
    EXPECT_EQ(RerozevavAppSettingUtils::ParseAdUnitDictionary(&token),
              (StringIdDictionary{{"Main_Menu", "id-1"}}));
    const engine::Json text = engine::Json::parse(R"("not a map")");
    EXPECT_TRUE(RerozevavAppSettingUtils::ParseAdUnitDictionary(&text).empty());
    EXPECT_TRUE(RerozevavAppSettingUtils::ParseAdUnitDictionary(nullptr).empty());
}

TEST_F(DynamicIdsTest, PlacementsAreLowerCasedSoOnlyLowerCaseKeysMatch) {
    ASSERT_TRUE(settings.ParseAdSettings(
        R"({"admob": {"nativeAd": {"Main_Menu": "id-upper", "level_end": "id-lower", "": "x", "e": ""}}})"));
    // Of four entries, the one with the empty name and the one with the empty id are dropped.
    EXPECT_EQ(settings.DynamicIds().admobNatives.size(), 2u);
    EXPECT_EQ(settings.GetAdmobNativeAdUnitForPlacement("Main_Menu"), "") << "looked up as main_menu";
    // The requested name is lower-cased to level_end, which matches the stored key. The stored
    // Main_Menu can never match, since look-ups ask for main_menu.
    EXPECT_EQ(settings.GetAdmobNativeAdUnitForPlacement("Level_END"), "id-lower");
}

TEST_F(DynamicIdsTest, ALookUpFallsBackToTheAuthoredIdThenToEmpty) {
    UseSettings(R"({"_admob": {"android": {"natives": {"home": "authored-native", "shop": "authored-shop"},
                                           "immersives": {"pause": "authored-immersive"}}}})");
    // A copy of the held settings, so that parsing into it leaves the shared object as it was.
    AppSettings authored = *DoduzuvarEruRiveruraDivevu::AppSettings();
    ASSERT_TRUE(authored.ParseAdSettings(R"({"admob": {"nativeAd": {"home": "dynamic-native"}}})"));
    EXPECT_EQ(authored.GetAdmobNativeAdUnitForPlacement("HOME"), "dynamic-native") << "the dynamic id wins";
    EXPECT_EQ(authored.GetAdmobNativeAdUnitForPlacement("Shop"), "authored-shop");
    EXPECT_EQ(authored.GetAdmobNativeAdUnitForPlacement("settings"), "");
    EXPECT_EQ(authored.GetAdmobImmersiveAdUnitForPlacement("Pause"), "authored-immersive");
    // "home" exists among the native ids, both dynamic and authored, yet the immersive look-up
    // does not borrow it.
    EXPECT_EQ(authored.GetAdmobImmersiveAdUnitForPlacement("home"), "") << "the two maps are apart";
}

// ---- the cached copy

TEST_F(DynamicIdsTest, NoStoredCopyAppliesNothing) {
    // With a key in place, None can only be due to the missing copy and not to a missing key.
    settings.runtimeCodeAndroid = "key";
    EXPECT_EQ(settings.LoadCachedDynamicID(), CachedCopy::None);
    EXPECT_EQ(settings.DynamicIds().admobBanner, "");
}

TEST_F(DynamicIdsTest, AStoredCopyIsUnscrambledWithTheCurrentKeyAndApplied) {
    settings.runtimeCodeAndroid = "key";
    StoreCopy(BannerAndNativeWithKey);
    EXPECT_EQ(settings.LoadCachedDynamicID(), CachedCopy::Applied);
    EXPECT_EQ(settings.DynamicIds().admobBanner, "d-banner");
    EXPECT_EQ(settings.DynamicIds().admobNatives.at("home"), "d-native");
}

TEST_F(DynamicIdsTest, WithoutAKeyTheStoredCopyIsLeftAloneAndNotScrambled) {
    StoreCopy(BannerAndNativeWithKey);
    // Taken before the load, to show afterwards that a missing key does not erase the copy, as an
    // unusable text would.
    const std::string stored = TRXData::RuntimeDynamicIDs();
    EXPECT_EQ(settings.LoadCachedDynamicID(), CachedCopy::None);
    EXPECT_TRUE(log.Contains("runtimeCodeAndroid is empty", engine::LogLevel::Error));
    // The key is checked before any unscrambling is tried, so the scrambling routine has nothing
    // to log.
    EXPECT_FALSE(log.Contains("XorEncodeString"));
    EXPECT_EQ(TRXData::RuntimeDynamicIDs(), stored);
}

// One unusable stored copy; the name becomes part of the generated test's name.
struct BadCopy {
    const char* name;
    const char* stored;
};

class DynamicIdsBadCopy : public DynamicIdsTest, public ::testing::WithParamInterface<BadCopy> {};

TEST_P(DynamicIdsBadCopy, IsLoggedAndErasedWithItsTime) {
    settings.runtimeCodeAndroid = "key";
    // Gives the field a known value, to show that discarding a copy leaves the ids already in use
    // alone.
    ASSERT_TRUE(settings.ParseAdSettings(R"({"admob": {"banner": "as-loaded"}})"));
    StoreCopy(GetParam().stored);
    EXPECT_EQ(settings.LoadCachedDynamicID(), CachedCopy::Discarded);
    EXPECT_EQ(settings.DynamicIds().admobBanner, "as-loaded");
    EXPECT_TRUE(log.Contains("trx_DynamicIds", engine::LogLevel::Error));
    EXPECT_EQ(TRXData::RuntimeDynamicIDs(), "");
    // The time goes together with the copy, so no successful load is on record for ids that are no
    // longer stored.
    EXPECT_EQ(TRXData::LastSuccessLoadDynamicID(), engine::DateTime::MinValue());
}

// The copies fail at different stages: one is not Base64, one decodes but is not JSON under this
// key, and one yields valid JSON that is an array and not an object.
INSTANTIATE_TEST_SUITE_P(Copies, DynamicIdsBadCopy,
                         ::testing::Values(BadCopy{"NotBase64", "%%not-base64%%"},
                                           BadCopy{"ScrambledWithAnotherKey", BannerAndNativeWithAnotherKey},
                                           BadCopy{"NotAnObject", ArrayWithKey}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- changing the held settings

TEST_F(DynamicIdsTest, AnAcceptedChangeIsHeldAndEarlierReadersKeepTheirView) {
    UseSettings("{}");
    // Holds on to the settings as they are now. The change is published as a new object, so this
    // reader still sees the empty id while a new call sees "y".
    const auto before = DoduzuvarEruRiveruraDivevu::AppSettings();
    EXPECT_TRUE(DoduzuvarEruRiveruraDivevu::ApplyChange(
        [](AppSettings& held) { return held.ParseAdSettings(R"({"yandex": {"appOpen": "y"}})"); }));
    EXPECT_EQ(DoduzuvarEruRiveruraDivevu::AppSettings()->DynamicIds().yandexAoa, "y");
    EXPECT_EQ(before->DynamicIds().yandexAoa, "");
}

TEST_F(DynamicIdsTest, ARefusedChangeLeavesTheHeldSettings) {
    UseSettings("{}");
    const auto before = DoduzuvarEruRiveruraDivevu::AppSettings();
    EXPECT_FALSE(DoduzuvarEruRiveruraDivevu::ApplyChange([](AppSettings& held) {
        // Edits a field and then refuses, to show that the function works on a copy that is thrown
        // away on false.
        held.AppsFlyerDevKey = "changed";
        return false;
    }));
    // Compares the pointers: the very same object is still held, not an equal replacement.
    EXPECT_EQ(DoduzuvarEruRiveruraDivevu::AppSettings(), before);
    EXPECT_EQ(before->AppsFlyerDevKey, "");
}

} // namespace
