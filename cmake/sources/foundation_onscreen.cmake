# The on-screen ad facades (banner, MREC, native overlay, icon audio) and the second network's
# banner, MREC and native-overlay adapters.
list(APPEND GAME_SOURCES
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/adapters/admob/AdmobBannerAd.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/adapters/admob/AdmobMrecAd.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/adapters/admob/AdmobNativeOverlayAd.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/facades/AdAppearanceStack.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/facades/AdPixelSize.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/facades/TRXBannerAd.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/facades/TRXIconAudioAd.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/facades/TRXMrecAd.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/facades/TRXNativeOverlayAd.cpp
)
# Single-threaded tests: the stand-ins notify on the main thread.
list(APPEND FOUNDATION_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/foundation/ads/adapters/AdmobBannerAdTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/foundation/ads/adapters/AdmobMrecAdTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/foundation/ads/adapters/AdmobNativeOverlayAdTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/foundation/ads/facades/AdPixelSizeTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/foundation/ads/facades/TRXBannerAdTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/foundation/ads/facades/TRXMrecAdTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/foundation/ads/facades/TRXNativeOverlayAdTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/sdk/ads/AdDeliveryCrossNetworkTests.cpp
)
# The analytics and attribution services, and the second network, answer on threads of their own.
list(APPEND THREADED_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/foundation/ads/OnScreenAdEventsTests.cpp
)
