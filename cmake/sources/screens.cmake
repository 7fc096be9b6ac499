list(APPEND GAME_SOURCES
  ${CMAKE_SOURCE_DIR}/src/screens/ScreenTypes.cpp
  ${CMAKE_SOURCE_DIR}/src/screens/framework/BaseBox.cpp
  ${CMAKE_SOURCE_DIR}/src/screens/framework/BaseCanvasController.cpp
  ${CMAKE_SOURCE_DIR}/src/screens/framework/CanvasController.cpp
  ${CMAKE_SOURCE_DIR}/src/screens/framework/UIAnimation.cpp
  ${CMAKE_SOURCE_DIR}/src/screens/widgets/AnimationExclamation.cpp
  ${CMAKE_SOURCE_DIR}/src/screens/widgets/ButtonMaster.cpp
  ${CMAKE_SOURCE_DIR}/src/screens/widgets/ButtonPreset.cpp
  ${CMAKE_SOURCE_DIR}/src/screens/widgets/GButton.cpp
  ${CMAKE_SOURCE_DIR}/src/screens/widgets/ToggleUI.cpp
  ${CMAKE_SOURCE_DIR}/src/screens/widgets/UpdateResource.cpp
  ${CMAKE_SOURCE_DIR}/src/screens/animation/SOAnimationPresets.cpp
  ${CMAKE_SOURCE_DIR}/src/screens/animation/UIAutoAnimation.cpp
  ${CMAKE_SOURCE_DIR}/src/screens/GameScreenTypes.cpp
  ${CMAKE_SOURCE_DIR}/src/screens/flow/GameScreens.cpp
  ${CMAKE_SOURCE_DIR}/src/screens/home/HomeCanvas.cpp
  ${CMAKE_SOURCE_DIR}/src/screens/home/ToolLevel.cpp
  ${CMAKE_SOURCE_DIR}/src/screens/ingame/BoosterSpeed.cpp
  ${CMAKE_SOURCE_DIR}/src/screens/ingame/GameCanvas.cpp
  ${CMAKE_SOURCE_DIR}/src/screens/ingame/HorizontalUI.cpp
  ${CMAKE_SOURCE_DIR}/src/screens/ingame/TutorialCanvas.cpp
  ${CMAKE_SOURCE_DIR}/src/screens/result/PopupFail.cpp
  ${CMAKE_SOURCE_DIR}/src/screens/result/PopupLose.cpp
  ${CMAKE_SOURCE_DIR}/src/screens/result/PopupNewCharacter.cpp
  ${CMAKE_SOURCE_DIR}/src/screens/result/PopupTutorialComplete.cpp
  ${CMAKE_SOURCE_DIR}/src/screens/result/PopupWin.cpp
)
list(APPEND GAME_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/screens/framework/BaseBoxTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/screens/framework/CanvasControllerTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/screens/framework/PointerRoutingTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/screens/framework/PopupQueueTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/screens/framework/ScreenTemplateTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/screens/framework/UIAnimationTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/screens/widgets/AnimationExclamationTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/screens/widgets/GButtonTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/screens/widgets/ToggleUITests.cpp
  ${CMAKE_SOURCE_DIR}/tests/screens/widgets/UpdateResourceTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/screens/animation/UIAutoAnimationTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/screens/flow/LevelFlowTests.cpp
)
# Analytics reports go through the stand-in service, whose task thread delivers them.
list(APPEND THREADED_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/screens/ScreenAnalyticsTests.cpp
)
