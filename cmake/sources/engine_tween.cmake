list(APPEND ENGINE_SOURCES
  ${CMAKE_SOURCE_DIR}/src/engine/tween/Ease.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/tween/TimelineCore.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/tween/Tween.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/tween/TweenCore.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/tween/TweenPool.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/tween/TweenTimeline.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/tween/TweenSetup.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/tween/TweenSystem.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/tween/ValueTween.cpp
)
list(APPEND ENGINE_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/engine/tween/EaseTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/engine/tween/TweenTimelineTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/engine/tween/TweenTargetTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/engine/tween/TweenTests.cpp
)
