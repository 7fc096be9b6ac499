list(APPEND ENGINE_SOURCES
  ${CMAKE_SOURCE_DIR}/src/engine/tween/Ease.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/tween/TweenSetup.cpp
)
list(APPEND ENGINE_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/engine/tween/EaseTests.cpp
)
