# Cross-promotion: the promoted-app list with its cache, the reports and the video panel.
list(APPEND GAME_SOURCES
  ${CMAKE_SOURCE_DIR}/src/foundation/crosspromotion/AdActionRequestBody.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/crosspromotion/CrossPromotionAdManager.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/crosspromotion/TRXAd.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/crosspromotion/TRXVideoAdController.cpp
)
# Against a loopback server, with the attribution stand-in's thread.
list(APPEND THREADED_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/foundation/crosspromotion/CrossPromotionAdManagerTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/foundation/crosspromotion/TRXVideoAdControllerTests.cpp
)
