list(APPEND GAME_SOURCES
  ${CMAKE_SOURCE_DIR}/src/gameplay/weapons/Axe.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/weapons/AxeSpecial.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/weapons/BaseWeapon.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/weapons/Bomb.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/weapons/BombSpecial.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/weapons/ThrownWeapon.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/weapons/WeaponTypes.cpp
)
list(APPEND GAME_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/gameplay/weapons/ThrownWeaponTests.cpp
)
