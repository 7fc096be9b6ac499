# The ad layer of the foundation and the stand-ins of the three ad networks.
list(APPEND SDK_SOURCES
  ${CMAKE_SOURCE_DIR}/src/sdk/ads/AdDelivery.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/ads/AdDeliverySystem.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/ads/AdScreen.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/ads/AdUnitScenario.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/mediation/MediationAdViewFormat.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/mediation/MediationBannerFormat.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/mediation/MediationFullscreenFormat.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/mediation/MediationMrecFormat.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/mediation/MediationScenario.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/mediation/MediationSdk.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/secondnetwork/SecondNetworkBannerView.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/secondnetwork/SecondNetworkFullscreenAd.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/secondnetwork/SecondNetworkNativeOverlayAd.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/secondnetwork/SecondNetworkScenario.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/secondnetwork/SecondNetworkSdk.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/thirdnetwork/ThirdNetworkAppOpenAd.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/thirdnetwork/ThirdNetworkAppOpenAdLoader.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/thirdnetwork/ThirdNetworkScenario.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/thirdnetwork/ThirdNetworkSdk.cpp
)
list(APPEND GAME_SOURCES
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/AdPlatform.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/AdPosition.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/FirebaseAdsRevenueLogger.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/adapters/admob/AdmobAppOpenAd.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/adapters/admob/AdmobInterstitialAd.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/adapters/admob/AdmobManager.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/adapters/admob/AdmobRewardedAd.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/adapters/admob/AdmobUtil.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/adapters/max/MaxAppOpenAd.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/adapters/max/MaxBannerAd.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/adapters/max/MaxInterstitialAd.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/adapters/max/MaxManager.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/adapters/max/MaxMrecAd.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/adapters/max/MaxRewardedAd.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/adapters/yandex/YandexAdImpressionData.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/adapters/yandex/YandexAppOpenAd.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/adapters/yandex/YandexManager.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/base/BaseBannerAdAdapter.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/base/BaseFullscreenAdComponent.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/base/DynamicIdsConfig.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/facades/TRXAppOpenAd.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/facades/TRXInterstitialAd.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/facades/TRXRewardedAd.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/analytics/BuiltinAnalytics.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/config/AdFormatMediationConfig.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/config/AdmobConfig.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/config/MaxConfig.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/config/MediationPriority.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/config/PriorityConfig.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/config/YandexConfig.cpp
)
# Single-threaded tests: every stand-in notifies on the main thread.
list(APPEND FOUNDATION_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/foundation/ads/FullscreenAdChoiceTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/foundation/ads/TRXAppOpenAdTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/foundation/ads/TRXInterstitialAdTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/foundation/ads/TRXRewardedAdTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/foundation/ads/adapters/AdmobAdaptersTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/foundation/ads/adapters/MaxAdaptersTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/foundation/ads/adapters/YandexAppOpenAdTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/sdk/mediation/MediationSdkTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/sdk/secondnetwork/SecondNetworkSdkTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/sdk/thirdnetwork/ThirdNetworkSdkTests.cpp
)
# Tests in which the analytics, attribution or ad networks answer on threads of their own.
list(APPEND THREADED_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/foundation/ads/AdEventsTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/foundation/ads/adapters/AdmobThreadTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/foundation/analytics/BuiltinAnalyticsTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/sdk/ads/AdDeliveryThreadTests.cpp
)
