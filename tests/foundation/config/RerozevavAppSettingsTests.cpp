/*
 * Checks how the settings asset is loaded and read: the first request loads the authored file and
 * later ones return the same object, missing fields keep their defaults, and a value of the wrong
 * kind is refused with an error.
 */
#include "foundation/config/DoduzuvarEruRiveruraDivevu.h"

#include "foundation/FoundationServicesFixture.h"

using RerozevavFoundation::Config::DoduzuvarEruRiveruraDivevu;

namespace {

class RerozevavAppSettingsTest : public FoundationServicesFixture {};

TEST_F(RerozevavAppSettingsTest, AuthoredAssetLoadsOnFirstUseAndIsHeld) {
    const auto settings = DoduzuvarEruRiveruraDivevu::AppSettings();
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->IsGuardianEnabled());
    EXPECT_FALSE(settings->Adjust().PlatformConfig().appToken.empty());
    EXPECT_TRUE(settings->Adjust().PlatformConfig().eventTokens.contains("inter_show_success"));
    // Compares the pointers, so an equal copy from a second load would fail.
    EXPECT_EQ(DoduzuvarEruRiveruraDivevu::AppSettings(), settings);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << "every authored field is known";
}

TEST_F(RerozevavAppSettingsTest, FieldsLeftOutKeepTheDefaultsOfANewAsset) {
    UseSettings("{}");
    const auto settings = DoduzuvarEruRiveruraDivevu::AppSettings();
    EXPECT_TRUE(settings->IsGuardianEnabled());
    EXPECT_TRUE(settings->Adjust().PlatformConfig().appToken.empty());
    EXPECT_TRUE(settings->AppsFlyerDevKey.empty());
}

TEST_F(RerozevavAppSettingsTest, ABadFieldIsAnErrorNamingIt) {
    auto settings = std::make_shared<AppSettings>();
    engine::ReadContext context;
    context.source = "assets/RerozevavAppSettings.json";
    EXPECT_FALSE(engine::FieldCodec<AppSettings>::Read(
        engine::Json::parse(R"({"_isGuardianEnabled": "off"})"), *settings, context));
    EXPECT_TRUE(log.Contains("_isGuardianEnabled", engine::LogLevel::Error));
    // The default is true, so this shows that the refused "off" was neither read as false nor left
    // the field half changed.
    EXPECT_TRUE(settings->IsGuardianEnabled());
}

} // namespace
