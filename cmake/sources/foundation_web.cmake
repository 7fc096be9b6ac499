list(APPEND GAME_SOURCES
  ${CMAKE_SOURCE_DIR}/src/foundation/web/RestClient.cpp
)
# Header rules of the web client; no threads.
list(APPEND FOUNDATION_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/foundation/web/RestClientHeaderTests.cpp
)
# Requests against a loopback server.
list(APPEND THREADED_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/foundation/web/RestClientTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/foundation/web/RestClientRedirectTests.cpp
)
