/*
 * Lists the object with the trigger contacts at awake and takes one entry out at destruction,
 * keeping the two calls paired.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/physics/TriggerContacts.h"

namespace engine {

void Rigidbody2D::awake() {
  if (TriggerContacts* contacts = TriggerContacts::current()) contacts->addBody(sceneObject());
}

void Rigidbody2D::onDestroy() {
  if (TriggerContacts* contacts = TriggerContacts::current()) contacts->removeBody(sceneObject());
}

}  // namespace engine
