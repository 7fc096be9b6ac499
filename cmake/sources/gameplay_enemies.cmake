list(APPEND GAME_SOURCES
  ${CMAKE_SOURCE_DIR}/src/gameplay/enemies/BaseEnemy.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/enemies/BaseNormalEnemyController.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/enemies/Detect.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/enemies/EnemyAnimController.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/enemies/EnemyTypes.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/enemies/FeelPlayer.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/enemies/MoveComponent.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/enemies/MoveEnemy.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/enemies/NodeData.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/enemies/PatrolNormalEnemy.cpp
  ${CMAKE_SOURCE_DIR}/src/gameplay/enemies/ShieldEnemyMove.cpp
)
list(APPEND GAME_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/gameplay/LevelTemplatesTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/gameplay/ShotEndToEndTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/gameplay/enemies/BaseEnemyTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/gameplay/enemies/DetectTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/gameplay/enemies/EnemyPartsTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/gameplay/enemies/NormalEnemyTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/gameplay/enemies/PatrolTests.cpp
)
