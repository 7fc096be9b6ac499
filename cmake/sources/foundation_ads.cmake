# The stand-ins of the three ad networks.
list(APPEND SDK_SOURCES
  ${CMAKE_SOURCE_DIR}/src/sdk/ads/AdDelivery.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/ads/AdDeliverySystem.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/ads/AdScenarioReader.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/ads/AdScreen.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/ads/AdUnitScenario.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/ads/CallbackThread.cpp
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
# Single-threaded tests: the stand-ins notify on the main thread.
list(APPEND FOUNDATION_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/sdk/mediation/MediationSdkTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/sdk/secondnetwork/SecondNetworkSdkTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/sdk/thirdnetwork/ThirdNetworkSdkTests.cpp
)
# Tests that run a network's own thread.
list(APPEND THREADED_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/sdk/ads/AdDeliveryThreadTests.cpp
)
