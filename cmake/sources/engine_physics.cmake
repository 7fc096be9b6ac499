list(APPEND ENGINE_SOURCES
  ${CMAKE_SOURCE_DIR}/src/engine/physics/BallJoint.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/physics/BoxCollider.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/physics/CapsuleCollider.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/physics/Collider.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/physics/ContactTracker.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/physics/MeshCollider.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/physics/Physics.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/physics/PhysicsObject.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/physics/PhysicsSettings.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/physics/PhysicsSetup.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/physics/PhysicsSystem.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/physics/Ragdoll.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/physics/RigidBody.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/physics/RigidBodyConstraints.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/physics/SphereCollider.cpp
)
list(APPEND ENGINE_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/engine/physics/ContactTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/engine/physics/PhysicsSettingsTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/engine/physics/QueryTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/engine/physics/RagdollTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/engine/physics/RigidBodyTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/engine/physics/SleepTests.cpp
)
