# The ad placement controllers with the ad-break panel, and the game's placement rules over them.
list(APPEND GAME_SOURCES
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/controllers/BaseShowAoaController.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/controllers/BaseShowHideBannerController.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/controllers/BaseShowHideMrecController.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/controllers/BaseShowInterstitialController.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/controllers/BaseShowNativeOverlayController.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/controllers/BaseShowRewardedController.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/controllers/InternalHideMrecController.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/controllers/TRXAdBreakPanel.cpp
  ${CMAKE_SOURCE_DIR}/src/core/ads/ShowAoaController.cpp
  ${CMAKE_SOURCE_DIR}/src/core/ads/ShowHideBannerController.cpp
  ${CMAKE_SOURCE_DIR}/src/core/ads/ShowInterstitialController.cpp
  ${CMAKE_SOURCE_DIR}/src/core/ads/ShowMrecController.cpp
  ${CMAKE_SOURCE_DIR}/src/core/ads/ShowRewardedController.cpp
)
list(APPEND FOUNDATION_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/foundation/ads/controllers/TRXAdBreakPanelTests.cpp
)
# The game's placements over the stand-ins, which notify on the main thread here.
list(APPEND GAME_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/core/ads/AuthoredPlacementsTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/core/ads/ResumeAppOpenAdTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/core/ads/ShowInterstitialControllerTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/core/ads/ShowRewardedControllerTests.cpp
)
# The controllers' event order is read from the analytics service, which answers on its own threads.
list(APPEND THREADED_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/foundation/ads/controllers/BaseShowAoaControllerTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/foundation/ads/controllers/BaseShowHideBannerControllerTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/foundation/ads/controllers/BaseShowHideMrecControllerTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/foundation/ads/controllers/BaseShowInterstitialControllerTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/foundation/ads/controllers/BaseShowNativeOverlayControllerTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/foundation/ads/controllers/BaseShowRewardedControllerTests.cpp
)
