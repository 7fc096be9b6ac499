list(APPEND ENGINE_SOURCES
  ${CMAKE_SOURCE_DIR}/src/engine/input/InputSetup.cpp
)
