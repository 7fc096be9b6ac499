# The desktop program's library (everything but main.cpp); src/app/CMakeLists.txt builds it.
list(APPEND APP_SOURCES
  ${CMAKE_SOURCE_DIR}/src/app/App.cpp
  ${CMAKE_SOURCE_DIR}/src/app/AppOptions.cpp
  ${CMAKE_SOURCE_DIR}/src/app/DeveloperLevel.cpp
  ${CMAKE_SOURCE_DIR}/src/app/FramePacer.cpp
  ${CMAKE_SOURCE_DIR}/src/app/FrameStats.cpp
  ${CMAKE_SOURCE_DIR}/src/app/GameWindow.cpp
  ${CMAKE_SOURCE_DIR}/src/app/InputMapper.cpp
  ${CMAKE_SOURCE_DIR}/src/app/audio/SdlAudioBackend.cpp
  ${CMAKE_SOURCE_DIR}/src/app/audio/SdlHapticsBackend.cpp
  ${CMAKE_SOURCE_DIR}/src/app/render/AdOverlay.cpp
  ${CMAKE_SOURCE_DIR}/src/app/render/FontLibrary.cpp
  ${CMAKE_SOURCE_DIR}/src/app/render/FrameRenderer.cpp
  ${CMAKE_SOURCE_DIR}/src/app/render/GlyphAtlas.cpp
  ${CMAKE_SOURCE_DIR}/src/app/render/MeshDrawer.cpp
  ${CMAKE_SOURCE_DIR}/src/app/render/OffscreenTarget.cpp
  ${CMAKE_SOURCE_DIR}/src/app/render/PrimitiveMesh.cpp
  ${CMAKE_SOURCE_DIR}/src/app/render/SceneDrawer.cpp
  ${CMAKE_SOURCE_DIR}/src/app/render/Screenshot.cpp
  ${CMAKE_SOURCE_DIR}/src/app/render/ShaderProgram.cpp
  ${CMAKE_SOURCE_DIR}/src/app/render/SpriteBatch.cpp
  ${CMAKE_SOURCE_DIR}/src/app/render/TextDrawer.cpp
  ${CMAKE_SOURCE_DIR}/src/app/render/TextureCache.cpp
  ${CMAKE_SOURCE_DIR}/src/app/render/UiDrawer.cpp
)

# The window tests (tests/app, run under xvfb-run).
list(APPEND APP_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/app/AdOverlayTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/app/AppFixture.cpp
  ${CMAKE_SOURCE_DIR}/tests/app/AppInputTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/app/AppPartsTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/app/AppProgramTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/app/AppSoundTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/app/AppWindowTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/app/PrimitiveMeshTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/app/SceneDrawingTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/app/UiDrawingTests.cpp
)
