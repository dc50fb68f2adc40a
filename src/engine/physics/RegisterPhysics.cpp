/*
 * Adds the 3D and 2D colliders, both body types and the character controller to the component
 * registry, pairing each type with its direct base.
 */
#include "engine/physics/RegisterPhysics.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/template/ComponentRegistry.h"

namespace engine {

void registerPhysicsComponents(ComponentRegistry& registry) {
  registry.add<BoxCollider, Behaviour>("BoxCollider");
  registry.add<Collider2D, Behaviour>("Collider2D");
  // The box and circle name Collider2D as their base, which is registered just above, rather than
  // Behaviour.
  registry.add<BoxCollider2D, Collider2D>("BoxCollider2D");
  registry.add<CircleCollider2D, Collider2D>("CircleCollider2D");
  registry.add<Rigidbody2D, Behaviour>("Rigidbody2D");
  registry.add<Rigidbody, Behaviour>("Rigidbody");
  registry.add<CharacterController, Behaviour>("CharacterController");
}

}  // namespace engine
