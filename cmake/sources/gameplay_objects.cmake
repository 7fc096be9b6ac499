list(APPEND GAME_SOURCES
  ${CMAKE_SOURCE_DIR}/src/gameplay/objects/Breakable.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/objects/Door.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/objects/DoorListener.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/objects/Dumbbell.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/objects/GroundBox.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/objects/IronBar.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/objects/KillObject.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/objects/Laser.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/objects/LaserCouple.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/objects/MovingObject.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/objects/ObjectTypes.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/objects/PingPongMove.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/objects/RotateLoopWithPause.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/objects/Spike.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/objects/Switch.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/objects/WoodBridge.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/objects/WoodenBox.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/objects/WoodenCrate.cpp
)
list(APPEND GAME_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/gameplay/objects/BreakableTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/gameplay/objects/MechanismTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/gameplay/objects/ObjectTemplatesTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/gameplay/objects/TrapTests.cpp
)
