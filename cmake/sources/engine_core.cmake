list(APPEND ENGINE_SOURCES
  ${CMAKE_SOURCE_DIR}/src/engine/core/Assert.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/core/Bindings.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/core/Component.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/core/EngineSetup.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/core/FieldCodec.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/core/Json.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/core/Layers.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/core/Log.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/core/MainThread.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/core/Object.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/core/Registry.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/core/Resources.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/core/SceneObject.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/core/Scheduler.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/core/Sequence.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/core/StaticState.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/core/Template.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/core/TemplateInstantiator.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/core/Time.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/core/Transform.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/core/World.cpp
)
list(APPEND ENGINE_TEST_SOURCES
)
list(APPEND ENGINE_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/engine/core/AssertTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/engine/core/EventTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/engine/core/JsonTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/engine/core/LifecycleTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/engine/core/MainThreadTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/engine/core/RegistryTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/engine/core/SceneTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/engine/core/SequenceTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/engine/core/SubscriptionsTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/engine/core/TemplateTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/engine/core/TransformTests.cpp
)
