list(APPEND GAME_SOURCES
  ${CMAKE_SOURCE_DIR}/src/liveops/LiveOpsTypes.cpp
  ${CMAKE_SOURCE_DIR}/src/liveops/items/DefaultItemHandler.cpp
  ${CMAKE_SOURCE_DIR}/src/liveops/items/ItemManager.cpp
  ${CMAKE_SOURCE_DIR}/src/liveops/items/ItemRegistry.cpp
  ${CMAKE_SOURCE_DIR}/src/liveops/items/SimpleItemHandlers.cpp
  ${CMAKE_SOURCE_DIR}/src/liveops/items/TRXItemConfig.cpp
  ${CMAKE_SOURCE_DIR}/src/liveops/panels/ButtonAnim.cpp
  ${CMAKE_SOURCE_DIR}/src/liveops/panels/ClaimItem.cpp
  ${CMAKE_SOURCE_DIR}/src/liveops/panels/GameHelper.cpp
  ${CMAKE_SOURCE_DIR}/src/liveops/panels/PanelAnim.cpp
  ${CMAKE_SOURCE_DIR}/src/liveops/panels/PopupClaimItem.cpp
  ${CMAKE_SOURCE_DIR}/src/liveops/panels/RerozEvavLiveOpsConfig.cpp
  ${CMAKE_SOURCE_DIR}/src/liveops/panels/TarvoButton.cpp
  ${CMAKE_SOURCE_DIR}/src/liveops/panels/TarvoGuiManager.cpp
  ${CMAKE_SOURCE_DIR}/src/liveops/panels/UIPanel.cpp
  ${CMAKE_SOURCE_DIR}/src/liveops/panels/UiPanelType.cpp
  ${CMAKE_SOURCE_DIR}/src/liveops/dailyreward/utils/AnimationUtils.cpp
)
list(APPEND GAME_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/liveops/items/ItemManagerTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/liveops/items/TRXItemConfigTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/liveops/panels/TarvoGuiManagerTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/liveops/panels/PanelAnimTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/liveops/panels/PopupClaimItemTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/liveops/panels/GameHelperTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/liveops/dailyreward/AnimationUtilsTests.cpp
)
