/*
 * Makes live objects from template JSON, and copies of live objects. A template's includes are
 * first merged into one tree within an object budget; buildNode then creates the objects under an
 * inactive root and queues their field blocks. bindFields reads those once the whole tree exists,
 * because a reference may name any node in it. The root is attached to its parent after that and
 * switched on last. Cloning has the same two phases: cloneNode makes the copies and records which
 * original became which copy, then the bound fields are copied through that map.
 */
#include "engine/template/Template.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/render/RendererBase.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/text/JsonNesting.h"

namespace engine {

namespace {

using nlohmann::json;

// The field block is a pointer into the expanded JSON, which instantiateAt keeps alive and
// unchanged until bindFields is done.
struct PendingFields {
  Component* component;
  const json* fields;
};

struct Build {
  BindContext ctx;
  std::vector<PendingFields> pending;
};

// A pose value that does not read is left as it was, without a warning.
template <class V>
bool readPose(const json& node, const char* key, V& out) {
  auto it = node.find(key);
  JsonProblems problems(kTemplateFormat);
  return it != node.end() && readJson(*it, out, problems);
}

// Atomic so it can be set while another thread loads. An expansion reads it once at its start, so
// a change never affects one under way.
std::atomic<int> maxObjects{kDefaultMaxTemplateObjects};

// One load's expansion: the chain of files being included, and the objects made so far against the budget.
struct Expansion {
  Expansion(BindContext& context, std::string root) : ctx(context), chain{std::move(root)} {}

  BindContext& ctx;
  // Starts with the template's own source, so a file that includes itself is caught at the first
  // include.
  std::vector<std::string> chain;
  int objects = 1;  // the root
  int limit = maxObjects.load();
  bool overBudget = false;
  std::string overBudgetIn;  // the file whose children passed the budget

  // The root is already counted: with a limit of 3, two children pass as objects 2 and 3, and the
  // next makes 4 and fails. The file named is the one being expanded at the first failure; later
  // failures do not overwrite it.
  bool countChild() {
    if (++objects <= limit) return true;
    if (!overBudget) overBudgetIn = chain.back();
    overBudget = true;
    return false;
  }
};

// Expands the include first and then lays the node's own keys over the result, so the including
// node wins. The depth grows with includes, not with child levels. Once the budget is passed,
// calls return at once and the partial tree is dropped by expandWithinBudget.
json expandNode(const json& node, int depth, Expansion& e) {
  json out = json::object();
  if (!node.is_object() || e.overBudget) return out;
  if (auto it = node.find("template"); it != node.end() && it->is_string()) {
    std::string path = it->get<std::string>();
    if (depth >= kMaxTemplateIncludeDepth) {
      e.ctx.warn(fmt::format("includes nest deeper than {} at {}; skipped", kMaxTemplateIncludeDepth, path));
    } else if (std::find(e.chain.begin(), e.chain.end(), path) != e.chain.end()) {
      e.ctx.warn("include cycle through " + path + "; skipped");
    } else if (auto included = Assets::load<Template>(path)) {
      e.chain.push_back(path);
      out = expandNode(included->root(), depth + 1, e);
      // The chain holds only the includes now open, so two siblings may include the same file
      // without being taken for a cycle.
      e.chain.pop_back();
    } else {
      e.ctx.warn("missing include " + path + "; skipped");
    }
  }
  for (auto it = node.begin(); it != node.end() && !e.overBudget; ++it) {
    const std::string& key = it.key();
    if (key == "template") continue;
    // Pose blocks merge key by key: if the include sets position and scale and this node sets
    // position, the include's scale stays. Other keys are replaced whole, so a node with its own
    // children array drops the included children, though those still counted against the budget.
    if ((key == "transform" || key == "rect") && out.contains(key) && out[key].is_object() &&
        it->is_object()) {
      for (auto sub = it->begin(); sub != it->end(); ++sub) out[key][sub.key()] = sub.value();
    } else if (key == "children" && it->is_array()) {
      json children = json::array();
      for (const json& child : *it) {
        // Counted before expanding, so the recursion never goes into a child beyond the budget.
        if (!e.countChild()) break;
        children.push_back(expandNode(child, depth, e));
      }
      out[key] = std::move(children);
    } else {
      out[key] = it.value();
    }
  }
  return out;
}

// The root with its includes merged; nothing (logged, naming the file) past the object budget.
std::optional<json> expandWithinBudget(const Template& t, BindContext& ctx) {
  Expansion e(ctx, ctx.source);
  json root = expandNode(t.root(), 0, e);
  if (!e.overBudget) return root;
  Log::error(fmt::format("template {}: more than {} objects (passed in {}); not loaded", ctx.source, e.limit,
                         e.overBudgetIn),
             "engine");
  return std::nullopt;
}

void applyPose(SceneObject& o, const json& node, BindContext& ctx) {
  Vector3 v;
  if (auto t = node.find("transform"); t != node.end() && t->is_object()) {
    // A rect takes its position from the "rect" block below, so a "position" here is ignored for
    // it. Rotation and scale apply to both kinds.
    if (!o.transform().isRect() && readPose(*t, "position", v)) o.transform().setLocalPosition(v);
    if (readPose(*t, "rotation", v)) o.transform().setLocalEulerAngles(v);
    if (readPose(*t, "scale", v)) o.transform().setLocalScale(v);
  }
  RectTransform* rt = o.rectTransform();
  auto r = node.find("rect");
  if (!rt || r == node.end()) return;
  if (!r->is_object()) {
    ctx.warn("rect of " + o.name() + " is not an object");
    return;
  }
  Vector2 p;
  if (readPose(*r, "anchorMin", p)) rt->setAnchorMin(p);
  if (readPose(*r, "anchorMax", p)) rt->setAnchorMax(p);
  if (readPose(*r, "pivot", p)) rt->setPivot(p);
  if (readPose(*r, "sizeDelta", p)) rt->setSizeDelta(p);
  // A rect that names no position sits on its anchors: setting the anchors alone keeps the old local
  // position, which would leave it wherever the object happened to be made.
  rt->setAnchoredPosition(readPose(*r, "anchoredPosition", p) ? p : Vector2(0.f, 0.f));
  // Read back after the anchored position is set, so x and y keep what the anchoring gave and only
  // the depth changes.
  if (float z = 0; readPose(*r, "z", z)) {
    Vector3 local = rt->localPosition();
    local.z = z;
    rt->setLocalPosition(local);
  }
}

void addComponents(SceneObject& o, const json& node, Build& b) {
  auto list = node.find("components");
  if (list == node.end()) return;
  if (!list->is_array()) {
    b.ctx.warn("components of " + o.name() + " is not an array");
    return;
  }
  const ComponentRegistry& registry = ComponentRegistry::shared();
  for (const json& spec : *list) {
    std::string type = spec.is_object() ? spec.value("type", std::string{}) : std::string{};
    Component* c = nullptr;
    // The object got its transform when it was created, so this entry addresses the existing one
    // and can still bind fields to it.
    if (type == "Transform" || type == "RectTransform") {
      c = &o.transform();
    } else if (auto made = registry.create(type)) {
      c = o.addComponent(std::move(made));
    } else {
      b.ctx.warn("unknown component type " + type);
      continue;
    }
    if (!c) continue;  // refused (a second copy of a unique kind)
    if (auto e = spec.find("enabled"); e != spec.end() && e->is_boolean()) {
      if (auto* behaviour = dynamic_cast<Behaviour*>(c)) behaviour->setEnabled(e->get<bool>());
      if (auto* renderer = dynamic_cast<RendererBase*>(c)) renderer->setEnabled(e->get<bool>());
    }
    if (auto f = spec.find("fields"); f != spec.end()) {
      if (f->is_object()) {
        // Not read yet: a reference in these fields may name an object that has not been built.
        b.pending.push_back({c, &*f});
      } else {
        b.ctx.warn("fields of " + type + " is not an object");
      }
    }
  }
}

SceneObject* buildNode(const json& node, Transform* parent, Build& b) {
  std::string name = node.value("name", std::string{});
  // An explicit empty name is kept without a warning; a missing or non-string one gets the
  // fallback.
  if (name.empty() && !(node.contains("name") && node["name"].is_string())) {
    b.ctx.warn("a node without a name");
    name = "GameObject";
  }
  // The presence of "rect" alone decides the kind of transform, even when its value turns out not
  // to be an object.
  SceneObject* o = SceneObject::create(name, parent, node.contains("rect"));
  if (!o) return nullptr;
  // Nothing in the new instance may run hooks before its fields are bound.
  bool active = !node.contains("active") || !node["active"].is_boolean() || node["active"].get<bool>();
  // The root is switched off whatever it says, which holds back the whole tree; instantiateAt
  // reads its "active" again at the end. A child is switched off only if it asks for it.
  if (!parent || !active) o->setActive(false);
  if (auto t = node.find("tag"); t != node.end() && t->is_string()) o->tag = t->get<std::string>();
  if (auto l = node.find("layer"); l != node.end()) {
    // A layer is a number from 0 to 31 or a layer name. Other JSON types become -1 and fail the
    // range check, which leaves the layer as it was.
    int layer = l->is_number_integer() ? l->get<int>()
                : l->is_string()       ? LayerMask::nameToLayer(l->get<std::string>())
                                       : -1;
    if (layer < 0 || layer > 31) {
      b.ctx.warn("unknown layer " + l->dump() + " on " + name);
    } else {
      o->layer = layer;
    }
  }
  applyPose(*o, node, b.ctx);
  addComponents(*o, node, b);
  if (auto children = node.find("children"); children != node.end() && children->is_array()) {
    for (const json& child : *children) buildNode(child, &o->transform(), b);
  }
  return o;
}

Component* nthComponentOfType(SceneObject& o, std::string_view type, int index) {
  const ComponentRegistry& registry = ComponentRegistry::shared();
  for (int i = 0; i < o.componentCount(); ++i) {
    Component* c = o.componentAt(i);
    // The index goes down only on a match, as && skips the decrement otherwise. With index 1 and
    // components A, B, A, the first A lowers it to 0, B leaves it and the second A is returned.
    if (registry.isType(*c, type) && index-- == 0) return c;
  }
  return nullptr;
}

// Runs after the whole tree is built and the context's lookups are set. A bad field costs a
// warning and the rest are still bound.
void bindFields(Build& b) {
  const ComponentRegistry& registry = ComponentRegistry::shared();
  for (const PendingFields& p : b.pending) {
    const ComponentType* type = registry.typeOf(*p.component);
    for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
      const BoundField<Component>* field = type ? type->findField(it.key()) : nullptr;
      std::string typeName = type ? type->name : p.component->typeName();
      if (!field) {
        b.ctx.warn("unknown field " + typeName + "." + it.key());
      } else if (!field->read(*p.component, it.value(), b.ctx)) {
        b.ctx.warn("wrong value type for " + typeName + "." + it.key() + "; the default is kept");
      }
    }
  }
}

SceneObject* instantiateAt(const Template& t, Transform* parent, bool worldPositionStays,
                           const Vector3* position, const Quaternion* rotation, bool holdInactive = false) {
  Build b;
  b.ctx.source = t.assetPath().empty() ? t.name() : t.assetPath();
  std::optional<json> expanded = expandWithinBudget(t, b.ctx);
  if (!expanded) return nullptr;
  const json& root = *expanded;
  SceneObject* o = buildNode(root, nullptr, b);
  if (!o) return nullptr;
  // Paths are resolved from the new root, so a template reaches objects of its own instance
  // whatever parent it is given later.
  b.ctx.findObject = [o](std::string_view path) -> SceneObject* {
    Transform* found = o->transform().find(path);
    return found ? &found->sceneObject() : nullptr;
  };
  b.ctx.findComponent = nthComponentOfType;
  bindFields(b);
  if (parent) o->transform().setParent(parent, worldPositionStays);
  // After attaching, so the given pose overrides both the template's root pose and the effect of
  // the new parent.
  if (position && rotation) o->transform().setPositionAndRotation(*position, *rotation);
  bool active = !root.contains("active") || !root["active"].is_boolean() || root["active"].get<bool>();
  // Last, so hooks that run on activation find the fields bound and the parent and pose final.
  if (active && !holdInactive) o->setActive(true);
  return o;
}

void copyPose(const Transform& from, Transform& to) {
  to.setLocalRotation(from.localRotation());
  to.setLocalScale(from.localScale());
  if (const RectTransform* r = from.sceneObject().rectTransform()) {
    // Dereferenced unchecked: the target must be a rect whenever the source is one, which
    // cloneNode ensures by passing isRect() to create.
    RectTransform& rt = *to.sceneObject().rectTransform();
    rt.setAnchorMin(r->anchorMin());
    rt.setAnchorMax(r->anchorMax());
    rt.setPivot(r->pivot());
    rt.setSizeDelta(r->sizeDelta());
    rt.setAnchoredPosition3D(r->anchoredPosition3D());
  } else {
    to.setLocalPosition(from.localPosition());
  }
}

struct ClonePair {
  const Component* from;
  Component* to;
};

SceneObject* cloneNode(const SceneObject& src, Transform* parent, CloneContext& ctx,
                       std::vector<ClonePair>& pairs) {
  SceneObject* o = SceneObject::create(src.name(), parent, src.transform().isRect());
  if (!o) return nullptr;
  if (!parent || !src.activeSelf()) o->setActive(false);
  o->tag = src.tag;
  o->layer = src.layer;
  copyPose(src.transform(), o->transform());
  // Objects and transforms are mapped as well as components, since a bound field may refer to any
  // of them.
  ctx.remap[&src] = o;
  ctx.remap[&src.transform()] = &o->transform();
  const ComponentRegistry& registry = ComponentRegistry::shared();
  // Starts at 1 because the first component is the transform, which create has already made and
  // copyPose has filled.
  for (int i = 1; i < src.componentCount(); ++i) {
    const Component* c = src.componentAt(i);
    if (c->destroyRequested()) continue;
    const ComponentType* type = registry.typeOf(*c);
    if (!type || !type->make) {
      Log::warning(
          fmt::format("instantiate: {} on '{}' is not registered; not copied", c->typeName(), src.name()),
          "engine");
      continue;
    }
    Component* made = o->addComponent(type->make());
    if (!made) continue;
    // The static cast holds because the copy was made from the entry of the original's exact
    // class.
    if (auto* b = dynamic_cast<const Behaviour*>(c)) static_cast<Behaviour*>(made)->setEnabled(b->enabled());
    ctx.remap[c] = made;
    pairs.push_back({c, made});
  }
  for (Transform* child : src.transform().children())
    cloneNode(child->sceneObject(), &o->transform(), ctx, pairs);
  return o;
}

}  // namespace

Template::Template(json document, std::string name)
    : Asset(std::move(name)), document_(std::move(document)) {}

std::shared_ptr<Template> Template::parse(std::string_view text, std::string name, std::string& error) {
  json doc = parseJsonOrDiscarded<json>(text);
  if (doc.is_discarded()) {
    // The nesting test runs only after parsing has failed, to tell text nested too deeply from
    // text that is malformed.
    error = jsonNestingExceeds(text) ? "not valid JSON: " + jsonNestingError() : "not valid JSON";
    return nullptr;
  }
  if (!doc.is_object() || !doc.contains("root") || !doc["root"].is_object()) {
    error = "a template needs a \"root\" object";
    return nullptr;
  }
  return std::make_shared<Template>(std::move(doc), std::move(name));
}

std::shared_ptr<Template> AssetReader<Template>::read(std::string_view path, std::string& error) {
  auto text = Assets::readFile(path, ".template.json");
  if (!text) return nullptr;
  // The asset is named by the last part of its path: "ui/hud/Panel" gives "Panel".
  auto cut = path.rfind('/');
  return Template::parse(*text, std::string(cut == std::string_view::npos ? path : path.substr(cut + 1)),
                         error);
}

// Creates no objects. A template over the budget gives an empty object, with the error logged.
json expandTemplate(const Template& t) {
  BindContext ctx;
  ctx.source = t.assetPath().empty() ? t.name() : t.assetPath();
  return expandWithinBudget(t, ctx).value_or(json::object());
}

void setMaxTemplateObjects(int count) {
  maxObjects.store(count);
}

int maxTemplateObjects() {
  return maxObjects.load();
}

SceneObject* instantiate(const Template& t, Transform* parent, bool worldPositionStays) {
  return instantiateAt(t, parent, worldPositionStays, nullptr, nullptr);
}

// The instance stays inactive even if its root says active, so the caller can finish setting it up
// and must switch it on itself.
SceneObject* instantiateInactive(const Template& t, Transform* parent) {
  return instantiateAt(t, parent, false, nullptr, nullptr, true);
}

SceneObject* instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent) {
  return instantiateAt(t, parent, false, &position, &rotation);
}

SceneObject* instantiate(const SceneObject& original, Transform* parent, bool worldPositionStays) {
  CloneContext ctx;
  std::vector<ClonePair> pairs;
  // Built without a parent, which makes cloneNode keep the copy inactive until its fields are in
  // place.
  SceneObject* o = cloneNode(original, nullptr, ctx, pairs);
  if (!o) return nullptr;
  const ComponentRegistry& registry = ComponentRegistry::shared();
  // A separate pass, because the map is complete only now. A field pointing at a later sibling
  // inside the tree is redirected to that sibling's copy, while one pointing outside keeps its
  // target.
  for (const ClonePair& p : pairs) {
    if (const ComponentType* type = registry.typeOf(*p.from))
      for (const auto& f : type->fields) f.copy(*p.from, *p.to, ctx);
  }
  if (parent) o->transform().setParent(parent, worldPositionStays);
  if (original.activeSelf()) o->setActive(true);
  return o;
}

}  // namespace engine
