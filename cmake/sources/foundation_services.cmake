# Stand-ins of the attribution, consent and store update services and the device-utility class.
list(APPEND SDK_SOURCES
  ${CMAKE_SOURCE_DIR}/src/sdk/attribution/AttributionConfig.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/attribution/AttributionScenario.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/attribution/AttributionService.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/common/ScenarioReader.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/consent/ConsentScenario.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/consent/ConsentService.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/consent/ConsentStatus.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/platform/DeviceScenario.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/platform/DeviceUtility.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/platform/Intent.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/platform/JavaClass.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/store/StoreOperation.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/store/StoreUpdateScenario.cpp
  ${CMAKE_SOURCE_DIR}/src/sdk/store/StoreUpdateService.cpp
)
# Single-threaded tests.
list(APPEND FOUNDATION_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/sdk/common/ServiceScenarioTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/sdk/platform/DeviceUtilityTests.cpp
)
# Tests that run the stand-ins' worker threads.
list(APPEND THREADED_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/sdk/attribution/AttributionServiceTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/sdk/consent/ConsentServiceTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/sdk/store/StoreUpdateServiceTests.cpp
)
