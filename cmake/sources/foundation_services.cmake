# Attribution, consent, in-app update and the eligibility guard with their stand-in services.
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
list(APPEND GAME_SOURCES
  ${CMAKE_SOURCE_DIR}/src/foundation/attribution/MMPManager.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/config/AdjustConfig.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/config/DoduzuvarEruRiveruraDivevu.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/config/RerozevavAppSettings.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/consent/TRXConsentManager.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/consent/google/GoogleConsent.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/platform/GuardManager.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/platform/PlatformUtil.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/update/AppVersion.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/update/InAppUpdateController.cpp
)
# Single-threaded tests.
list(APPEND FOUNDATION_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/foundation/config/RerozevavAppSettingsTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/foundation/platform/GuardManagerTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/foundation/platform/PlatformUtilTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/foundation/update/AppVersionTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/sdk/common/ServiceScenarioTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/sdk/platform/DeviceUtilityTests.cpp
)
# Tests that run the stand-ins' worker threads.
list(APPEND THREADED_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/foundation/attribution/MMPManagerTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/foundation/consent/TRXConsentManagerTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/foundation/update/InAppUpdateControllerTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/sdk/attribution/AttributionServiceTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/sdk/consent/ConsentServiceTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/sdk/store/StoreUpdateServiceTests.cpp
)
