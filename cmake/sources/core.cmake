list(APPEND GAME_SOURCES
  ${CMAKE_SOURCE_DIR}/src/core/CoreTypes.cpp
  ${CMAKE_SOURCE_DIR}/src/core/GameTypes.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/FoundationTypes.cpp
  ${CMAKE_SOURCE_DIR}/src/core/analytics/GameAnalytics.cpp
  ${CMAKE_SOURCE_DIR}/src/core/common/AudioController.cpp
  ${CMAKE_SOURCE_DIR}/src/core/common/LayerGame.cpp
  ${CMAKE_SOURCE_DIR}/src/core/common/VibrateUtil.cpp
  ${CMAKE_SOURCE_DIR}/src/core/data/CharacterData.cpp
  ${CMAKE_SOURCE_DIR}/src/core/data/CharacterDataJson.cpp
  ${CMAKE_SOURCE_DIR}/src/core/data/CharacterKey.cpp
  ${CMAKE_SOURCE_DIR}/src/core/data/GameData.cpp
  ${CMAKE_SOURCE_DIR}/src/core/data/ResourceItem.cpp
  ${CMAKE_SOURCE_DIR}/src/core/data/ResourceType.cpp
  ${CMAKE_SOURCE_DIR}/src/core/data/SystemData.cpp
  ${CMAKE_SOURCE_DIR}/src/core/events/EventDispatcher.cpp
  ${CMAKE_SOURCE_DIR}/src/core/events/EventID.cpp
  ${CMAKE_SOURCE_DIR}/src/core/utils/DontDestroy.cpp
  ${CMAKE_SOURCE_DIR}/src/core/utils/GameHelper.cpp
  ${CMAKE_SOURCE_DIR}/src/core/utils/HandTutorial.cpp
  ${CMAKE_SOURCE_DIR}/src/core/utils/SpiderWebShooter.cpp
  ${CMAKE_SOURCE_DIR}/src/core/utils/TimedObject.cpp
  ${CMAKE_SOURCE_DIR}/src/core/utils/TRDebug.cpp
)
list(APPEND GAME_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/core/common/SharedTablesTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/core/common/SoundAndHapticsTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/core/data/CharacterDataTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/core/data/CharacterDatasTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/core/data/SavedDataTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/core/events/EventDispatcherTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/core/utils/HandTutorialTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/core/utils/SmallUtilitiesTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/core/utils/SpiderWebShooterTests.cpp
)
# These send analytics through the stand-in service, whose task thread runs them.
list(APPEND THREADED_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/core/analytics/GameAnalyticsTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/core/data/SavedDataAnalyticsTests.cpp
)
