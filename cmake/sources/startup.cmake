# The start of the app: the network clock, the loading scene's screen and the small popups around
# the game (settings, no-internet, rating, toast) with the in-app review.
list(APPEND GAME_SOURCES
  ${CMAKE_SOURCE_DIR}/src/core/common/GameScreen.cpp
  ${CMAKE_SOURCE_DIR}/src/core/time/WorldTimeAPI.cpp
  ${CMAKE_SOURCE_DIR}/src/core/time/WorldTimeSettings.cpp
  ${CMAKE_SOURCE_DIR}/src/screens/loading/BaseLoading.cpp
  ${CMAKE_SOURCE_DIR}/src/screens/loading/Loading.cpp
  ${CMAKE_SOURCE_DIR}/src/screens/popups/PopupNoInternet.cpp
  ${CMAKE_SOURCE_DIR}/src/screens/popups/PopupRate.cpp
  ${CMAKE_SOURCE_DIR}/src/screens/popups/PopupSetting.cpp
  ${CMAKE_SOURCE_DIR}/src/screens/popups/PopupText.cpp
  ${CMAKE_SOURCE_DIR}/src/screens/review/InAppReviewController.cpp
  ${CMAKE_SOURCE_DIR}/src/screens/review/InAppReviewService.cpp
)
list(APPEND SDK_SOURCES
  ${CMAKE_SOURCE_DIR}/src/sdk/store/StoreReviewScenario.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/store/StoreReviewService.cpp
)
# The clock's service is a loopback server on a thread of its own.
list(APPEND THREADED_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/core/time/WorldTimeAPITests.cpp
  ${CMAKE_SOURCE_DIR}/tests/screens/loading/LoadingTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/sdk/store/StoreReviewServiceTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/screens/popups/SmallPopupsTests.cpp
)
