list(APPEND ENGINE_SOURCES
  ${CMAKE_SOURCE_DIR}/src/engine/render/RenderSetup.cpp
)
