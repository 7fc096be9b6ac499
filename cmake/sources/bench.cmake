list(APPEND BENCH_SOURCES
  ${CMAKE_SOURCE_DIR}/bench/AllObjectsBench.cpp
  ${CMAKE_SOURCE_DIR}/bench/BenchMain.cpp
  ${CMAKE_SOURCE_DIR}/bench/BenchWorld.cpp
  ${CMAKE_SOURCE_DIR}/bench/EngineBench.cpp
  ${CMAKE_SOURCE_DIR}/bench/EnemyBench.cpp
  ${CMAKE_SOURCE_DIR}/bench/Level1Bench.cpp
  ${CMAKE_SOURCE_DIR}/bench/RatioReporter.cpp
  ${CMAKE_SOURCE_DIR}/bench/RawBullet.cpp
  ${CMAKE_SOURCE_DIR}/bench/StartupBench.cpp)
if(WEBROPE_BUILD_APP)
  list(APPEND BENCH_SOURCES ${CMAKE_SOURCE_DIR}/bench/AppDrawBench.cpp)
endif()
