list(APPEND ENGINE_SOURCES
  ${CMAKE_SOURCE_DIR}/src/engine/core/Log.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/core/MainThread.cpp
)
