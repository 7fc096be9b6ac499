list(APPEND GAME_SOURCES
  ${CMAKE_SOURCE_DIR}/src/gameplay/common/CommonTypes.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/common/HealthController.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/common/LevelPieces.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/common/RagdollController.cpp
)
list(APPEND GAME_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/gameplay/common/HealthControllerTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/gameplay/common/RagdollControllerTests.cpp
)
