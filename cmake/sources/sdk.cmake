list(APPEND SDK_SOURCES
  ${CMAKE_SOURCE_DIR}/src/sdk/analytics/AnalyticsClient.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/analytics/AnalyticsParameter.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/analytics/AnalyticsScenario.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/analytics/AnalyticsService.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/analytics/ConfigValue.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/analytics/CrashReporter.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/analytics/DependencyStatus.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/analytics/JsonLinesFile.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/analytics/MessagingClient.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/analytics/RemoteConfigClient.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/analytics/ServiceApp.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/analytics/TaskThread.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/platform/PlatformBridge.cpp
)
list(APPEND FOUNDATION_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/sdk/common/ScenarioReaderTests.cpp
)
