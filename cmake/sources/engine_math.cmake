list(APPEND ENGINE_SOURCES
  ${CMAKE_SOURCE_DIR}/src/engine/math/Math.cpp
)
list(APPEND ENGINE_SOURCES
  ${CMAKE_SOURCE_DIR}/src/engine/animation/AnimationCurve.cpp
)
list(APPEND ENGINE_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/engine/math/MathTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/engine/animation/AnimationCurveTests.cpp
)
