list(APPEND BENCH_SOURCES
  ${CMAKE_SOURCE_DIR}/bench/EngineBench.cpp
  ${CMAKE_SOURCE_DIR}/bench/GameplayBench.cpp
)
