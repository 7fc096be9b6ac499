list(APPEND GAME_SOURCES
  ${CMAKE_SOURCE_DIR}/src/foundation/FoundationTypes.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/analytics/FirebaseManager.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/common/TRXMainThreadDispatcher.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/data/TRXData.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/util/JsonHelper.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/util/MiscUtil.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/util/TDebug.cpp
)
# Single-threaded tests of the foundation and of its stand-in services.
list(APPEND FOUNDATION_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/foundation/common/TRXMainThreadDispatcherTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/foundation/data/TRXDataTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/foundation/util/JsonHelperTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/foundation/util/MiscUtilTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/foundation/util/TDebugTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/foundation/util/WaitObjectsTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/sdk/analytics/AnalyticsScenarioTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/sdk/analytics/ConfigValueTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/sdk/platform/PlatformBridgeTests.cpp
)
# Tests that run the stand-in service's task thread or other threads.
list(APPEND THREADED_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/foundation/analytics/FirebaseManagerTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/foundation/analytics/FirebaseManagerRemoteConfigTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/foundation/common/TRXMainThreadDispatcherThreadTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/sdk/analytics/AnalyticsClientTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/sdk/analytics/CrashReporterTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/sdk/analytics/MessagingClientTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/sdk/analytics/RemoteConfigClientTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/sdk/analytics/ServiceAppTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/sdk/analytics/TaskThreadTests.cpp
)
