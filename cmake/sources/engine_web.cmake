list(APPEND ENGINE_SOURCES
  ${CMAKE_SOURCE_DIR}/src/engine/web/NetworkInterfaces.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/web/SystemBrowser.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/web/Web.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/web/WebHeaders.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/web/WebOrigin.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/web/WebRequest.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/web/WebResponse.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/web/WebSetup.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/web/WebSystem.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/web/WebWorker.cpp
)
# Escaping, headers, the address checks and the reachability; no threads.
list(APPEND ENGINE_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/engine/web/WebAddressTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/engine/web/NetworkReachabilityTests.cpp
)
# Requests against a loopback server, and the browser opener's child process.
list(APPEND THREADED_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/engine/web/WebRequestTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/engine/web/WebRedirectTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/engine/web/WebLifetimeTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/engine/web/SystemBrowserTests.cpp
)
# The loopback test server (cpp-httplib, tests only) is a compiled library whose header must see the
# library's own defines, so it comes through pkg-config. The test targets do not exist yet when this
# list is read; the link is made once the top directory is done.
# OpenSSL makes the https server's certificate.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
find_package(OpenSSL REQUIRED)
function(webrope_link_loopback_server)
  if(TARGET threaded_tests)
    target_link_libraries(threaded_tests PRIVATE PkgConfig::HTTPLIB OpenSSL::SSL OpenSSL::Crypto)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL webrope_link_loopback_server)
