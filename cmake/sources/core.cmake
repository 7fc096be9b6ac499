list(APPEND GAME_SOURCES
  ${CMAKE_SOURCE_DIR}/src/core/CoreTypes.cpp
  ${CMAKE_SOURCE_DIR}/src/core/GameTypes.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/FoundationTypes.cpp
)
