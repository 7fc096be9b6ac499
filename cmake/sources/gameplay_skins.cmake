list(APPEND GAME_SOURCES
  ${CMAKE_SOURCE_DIR}/src/gameplay/skins/SkinTypes.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/skins/SkinController.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/skins/SpecialRewards.cpp
)
list(APPEND GAME_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/gameplay/skins/SkinControllerTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/gameplay/skins/SkinUnlockSoundTests.cpp
)
