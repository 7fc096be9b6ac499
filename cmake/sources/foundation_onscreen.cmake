# The on-screen ad facades (banner, MREC, native overlay, icon audio) and the second network's
# banner, MREC and native-overlay adapters.
list(APPEND GAME_SOURCES
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/adapters/admob/AdmobBannerAd.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/adapters/admob/AdmobMrecAd.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/ads/adapters/admob/AdmobNativeOverlayAd.cpp
)
# Single-threaded tests: the stand-ins notify on the main thread.
list(APPEND FOUNDATION_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/foundation/ads/adapters/AdmobBannerAdTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/foundation/ads/adapters/AdmobMrecAdTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/foundation/ads/adapters/AdmobNativeOverlayAdTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/foundation/ads/adapters/AdmobNoticesTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/sdk/ads/AdDeliveryCrossNetworkTests.cpp
)
