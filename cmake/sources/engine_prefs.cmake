list(APPEND ENGINE_SOURCES
  ${CMAKE_SOURCE_DIR}/src/engine/prefs/Prefs.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/prefs/PrefsStore.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/system/AppInfo.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/system/Audio.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/system/AudioRecorder.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/system/DateTime.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/system/HapticPreset.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/system/Haptics.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/system/HapticsRecorder.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/system/ManualWallClock.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/system/Random.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/system/Rng.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/system/Screen.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/system/SystemWallClock.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/system/WallClock.cpp
)
list(APPEND ENGINE_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/engine/prefs/PrefsTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/engine/prefs/PrefsDamageTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/engine/prefs/PrefsTransactionTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/engine/system/AppInfoTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/engine/system/DateTimeTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/engine/system/DateTimeTextTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/engine/system/RandomTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/engine/system/RecorderTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/engine/system/WallClockTests.cpp
)
list(APPEND THREADED_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/engine/prefs/PrefsThreadTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/engine/system/RecorderThreadTests.cpp
)
