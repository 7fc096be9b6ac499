list(APPEND GAME_SOURCES
  ${CMAKE_SOURCE_DIR}/src/core/level/LevelTypes.cpp
  ${CMAKE_SOURCE_DIR}/src/core/level/GamePlayData.cpp
  ${CMAKE_SOURCE_DIR}/src/core/actors/BaseAnimController.cpp
  ${CMAKE_SOURCE_DIR}/src/core/actors/EffectPools.cpp
  ${CMAKE_SOURCE_DIR}/src/core/actors/GraySkin.cpp
  ${CMAKE_SOURCE_DIR}/src/core/actors/HealthController.cpp
  ${CMAKE_SOURCE_DIR}/src/core/actors/ObjectProvider.cpp
  ${CMAKE_SOURCE_DIR}/src/core/actors/Rotation.cpp
  ${CMAKE_SOURCE_DIR}/src/core/camera/Background.cpp
  ${CMAKE_SOURCE_DIR}/src/core/camera/CameraFollow.cpp
  ${CMAKE_SOURCE_DIR}/src/core/camera/ControllerTimeScale.cpp
  ${CMAKE_SOURCE_DIR}/src/core/skins/CharacterAsset.cpp
  ${CMAKE_SOURCE_DIR}/src/core/skins/SkinController.cpp
)
list(APPEND GAME_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/core/actors/BaseAnimControllerTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/core/actors/EffectTemplatesTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/core/actors/GraySkinTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/core/actors/HealthControllerTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/core/actors/ObjectProviderTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/core/actors/RotationTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/core/camera/BackgroundTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/core/camera/CameraFollowTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/core/camera/ControllerTimeScaleTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/core/skins/SkinAssetsTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/core/skins/SkinControllerTests.cpp
)
