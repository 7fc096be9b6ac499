list(APPEND ENGINE_SOURCES
  ${CMAKE_SOURCE_DIR}/src/engine/render/Camera.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/render/LineRenderer.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/render/Material.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/render/MeshRenderer.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/render/ParticleSystem.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/render/RenderSetup.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/render/RenderSystem.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/render/Renderer.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/render/SkinnedMeshRenderer.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/render/Sprite.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/render/SpriteRenderer.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/render/TrailRenderer.cpp
)
list(APPEND ENGINE_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/engine/render/CameraTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/engine/render/LineRendererTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/engine/render/MaterialTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/engine/render/ParticleSystemTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/engine/render/TrailRendererTests.cpp
)
