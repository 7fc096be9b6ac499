# Start-up: the game's remote-configuration defaults and the SDK start order.
list(APPEND GAME_SOURCES
  ${CMAKE_SOURCE_DIR}/src/core/remoteconfig/RemoteConfigManager.cpp
  ${CMAKE_SOURCE_DIR}/src/core/remoteconfig/SDKInitializer.cpp
)
# The analytics stand-in answers on its task thread.
list(APPEND THREADED_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/core/remoteconfig/RemoteConfigManagerTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/core/remoteconfig/SDKInitializerTests.cpp
)
