list(APPEND GAME_SOURCES
  ${CMAKE_SOURCE_DIR}/src/game/GameTypes.cpp
)
