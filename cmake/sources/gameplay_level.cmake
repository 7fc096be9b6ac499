list(APPEND GAME_SOURCES
  ${CMAKE_SOURCE_DIR}/src/gameplay/level/LevelTypes.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/level/Background.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/level/BaseLevelController.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/level/CameraFollow.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/level/ControllerTimeScale.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/level/GameController.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/level/GamePlayData.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/level/LevelController.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/level/LevelData.cpp
)
list(APPEND GAME_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/gameplay/level/BackgroundTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/gameplay/level/CameraFollowTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/gameplay/level/ControllerTimeScaleTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/gameplay/level/LevelDataTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/gameplay/level/LevelLoadingTests.cpp
)
