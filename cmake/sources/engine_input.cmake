list(APPEND ENGINE_SOURCES
  ${CMAKE_SOURCE_DIR}/src/engine/input/Input.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/input/InputSetup.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/input/InputSystem.cpp
)
list(APPEND ENGINE_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/engine/input/InputTests.cpp
)
