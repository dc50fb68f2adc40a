/*
 * Adds RedDotItem and TextInfo to the engine's registry, each paired with engine::Behaviour and a
 * string name.
 */
#include "ui/UiComponents.h"

#include "engine/Behaviour.h"
#include "engine/ComponentRegistry.h"
#include "ui/RedDotItem.h"
#include "ui/TextInfo.h"

void RegisterUiComponents(engine::ComponentRegistry& registry) {
  registry.add<RedDotItem, engine::Behaviour>("RedDotItem");
  registry.add<TextInfo, engine::Behaviour>("TextInfo");
}
