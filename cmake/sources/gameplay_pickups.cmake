list(APPEND GAME_SOURCES
  ${CMAKE_SOURCE_DIR}/src/gameplay/pickups/Blood.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/pickups/Money.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/pickups/PickupTypes.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/pickups/Pizza.cpp
)
list(APPEND GAME_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/gameplay/pickups/PickupTests.cpp
)
