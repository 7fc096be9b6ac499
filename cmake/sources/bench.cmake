list(APPEND BENCH_SOURCES
  ${CMAKE_SOURCE_DIR}/bench/EngineBench.cpp
  ${CMAKE_SOURCE_DIR}/bench/GameplayBench.cpp
)
if(WEBROPE_BUILD_APP)
  list(APPEND BENCH_SOURCES ${CMAKE_SOURCE_DIR}/bench/AppDrawBench.cpp)
endif()
