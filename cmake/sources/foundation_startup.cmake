# Start-up: the game's remote-configuration defaults and the SDK start order; the foundation's root,
# its settings' secret and dynamic ad-unit ids, and the stand-ins' scenarios from the data folder.
list(APPEND GAME_SOURCES
  ${CMAKE_SOURCE_DIR}/src/core/remoteconfig/RemoteConfigManager.cpp
  ${CMAKE_SOURCE_DIR}/src/core/remoteconfig/SDKInitializer.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/RerozevavSDK.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/SdkScenarios.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/config/RerozevavAppSettingUtils.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/config/RestClientAppSettings.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/util/Base64.cpp
  ${CMAKE_SOURCE_DIR}/src/foundation/util/Utf16.cpp
)
# Text rules of the settings: scrambling, Base64, the dynamic-id text and the cached copy; no threads.
list(APPEND FOUNDATION_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/foundation/config/RerozevavAppSettingUtilsTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/foundation/config/DynamicIdsTests.cpp
)
# The analytics stand-in answers on its task thread; downloads go to a loopback server.
list(APPEND THREADED_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/core/remoteconfig/RemoteConfigManagerTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/core/remoteconfig/SDKInitializerTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/foundation/startup/RuntimeDataDownloadTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/foundation/startup/RerozevavSDKTests.cpp
)
