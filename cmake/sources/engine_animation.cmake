list(APPEND ENGINE_SOURCES
  ${CMAKE_SOURCE_DIR}/src/engine/animation/AimSolver.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/animation/AnimationEvent.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/animation/AnimationSetup.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/animation/AnimationSystem.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/animation/Animator.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/animation/AnimatorController.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/animation/AnimatorState.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/animation/AnimatorTransition.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/animation/PoseTable.cpp
)
list(APPEND ENGINE_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/engine/animation/AimSolverTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/engine/animation/AnimatorTests.cpp
)
