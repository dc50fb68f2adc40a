/*
 * Keeps the list of loaded scenes and turns load and unload requests into changes of the object
 * tree. A request is checked against the build list or the loaded scenes, its file is read at
 * once, and it then waits in `pending_` until runPending applies it. Applying a load or unload
 * destroys or creates root objects and updates `loaded_` and `active_`. Roots carry the handle of
 * their scene, and the tree is told which handle new roots get, so that setting has to follow the
 * active scene except while a scene is being built.
 */
#include "engine/scene/SceneManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "engine/template/Template.h"
#include "engine/text/JsonNesting.h"

namespace engine {

namespace {

constexpr float kLoadedProgress = 0.9f;
constexpr std::string_view kScenesFolder = "Scenes/";

// Without an engine every request is stamped with frame 0.
int64_t currentFrame() {
  Engine* engine = Engine::current();
  return engine ? engine->timeState().frameCount : 0;
}

bool matchesNameOrPath(std::string_view name, std::string_view path, std::string_view wanted) {
  return wanted == name || wanted == path;
}

bool inScene(const SceneObject& root, int handle) {
  // Being persistent outranks the stored handle, so such a root no longer belongs to the scene
  // that created it.
  int own = root.persistent() ? SceneManager::kPersistentHandle : root.sceneHandle();
  return own == handle;
}

// The unused handle gives this the signature that destroyRoots expects.
bool notPersistent(const SceneObject& root, int /*handle*/) {
  return !root.persistent();
}

}  // namespace

SceneManager::SceneManager(SceneTree& objects) : objects_(objects) {
  loaded_.emplace_back(kUntitledHandle, "", "", -1);
  objects_.setNewRootScene(kUntitledHandle);
}

SceneManager::~SceneManager() = default;

const std::vector<std::string>& SceneManager::buildList() {
  if (build_) return buildNames_;
  // Filled before the file is read, so a failure is remembered and not tried again, and callers
  // may dereference `build_` once this has returned.
  build_.emplace();
  auto text = Assets::readFile(kBuildListAsset, ".json");
  if (!text) {
    buildListError_ = "Scenes/build.json is missing";
    Log::error("scenes: " + buildListError_ + "; no scene can be loaded", "engine");
    return buildNames_;
  }
  nlohmann::json doc = parseJsonOrDiscarded<nlohmann::json>(*text);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
    buildListError_ = doc.is_discarded() ? "Scenes/build.json is not valid JSON"
                                         : "Scenes/build.json needs a \"scenes\" array of names";
    Log::error("scenes: " + buildListError_, "engine");
    return buildNames_;
  }
  for (const auto& item : doc["scenes"]) {
    if (!item.is_string() || item.get<std::string>().empty()) {
      Log::error(
          fmt::format("scenes: Scenes/build.json holds an entry that is not a scene name: {}", item.dump()),
          "engine");
      continue;
    }
    std::string name = item.get<std::string>();
    // Counts the entries kept, not those in the file: if the second of three is bad, the others
    // get indexes 0 and 1.
    int index = static_cast<int>(build_->size());
    build_->push_back({index, name, fmt::format("{}{}", kScenesFolder, name)});
    buildNames_.push_back(std::move(name));
  }
  return buildNames_;
}

std::optional<SceneManager::BuildEntry> SceneManager::findEntry(std::string_view caller,
                                                                std::string_view nameOrPath) {
  // Has to come first, because it is what gives `build_` a value.
  buildList();
  for (const BuildEntry& e : *build_) {
    if (matchesNameOrPath(e.name, e.path, nameOrPath)) return e;
  }
  std::string why = fmt::format("scene '{}' is not in the build list", nameOrPath);
  // Adds the build list's own failure, which would otherwise look like a mistyped name.
  if (!buildListError_.empty()) why += " (" + buildListError_ + ")";
  Log::error(fmt::format("{}: {}", caller, why), "engine");
  loadError_ = std::move(why);
  return std::nullopt;
}

std::optional<SceneManager::BuildEntry> SceneManager::findEntry(std::string_view caller, int buildIndex) {
  buildList();
  if (buildIndex >= 0 && buildIndex < static_cast<int>(build_->size())) return (*build_)[buildIndex];
  std::string why =
      fmt::format("no scene at build index {} (the build lists {})", buildIndex, build_->size());
  Log::error(fmt::format("{}: {}", caller, why), "engine");
  loadError_ = std::move(why);
  return std::nullopt;
}

std::shared_ptr<Template> SceneManager::loadFile(std::string_view caller, const BuildEntry& entry) {
  std::string error;
  auto file = Assets::load<Template>(entry.path, error);
  if (!file) {
    std::string why = fmt::format("scene file {}.template.json {}", entry.path,
                                  error.empty() ? "is missing" : "does not load: " + error);
    Log::error(fmt::format("{}: {}", caller, why), "engine");
    loadError_ = std::move(why);
  }
  return file;
}

// An empty entry was already logged by findEntry. Nothing is queued unless the file has loaded, so
// applying the request later needs no further file check.
bool SceneManager::queueLoad(std::string_view caller, std::optional<BuildEntry> entry, LoadSceneMode mode,
                             std::shared_ptr<AsyncOperation> operation) {
  if (!entry) return false;
  auto file = loadFile(caller, *entry);
  if (!file) return false;
  Request request;
  request.kind = Request::Kind::Load;
  request.mode = mode;
  request.entry = std::move(*entry);
  request.file = std::move(file);
  request.operation = std::move(operation);
  // runPending counts from this frame to decide when an asynchronous load is due.
  request.frame = currentFrame();
  pending_.push_back(std::move(request));
  return true;
}

bool SceneManager::load(std::string_view nameOrPath, LoadSceneMode mode) {
  return queueLoad("loadScene", findEntry("loadScene", nameOrPath), mode, nullptr);
}

bool SceneManager::load(int buildIndex, LoadSceneMode mode) {
  return queueLoad("loadScene", findEntry("loadScene", buildIndex), mode, nullptr);
}

std::shared_ptr<AsyncOperation> SceneManager::loadAsync(std::string_view nameOrPath, LoadSceneMode mode) {
  auto operation = std::make_shared<AsyncOperation>();
  // On failure the new operation is dropped and the caller gets null, so no one waits on a load
  // that was never queued.
  return queueLoad("loadSceneAsync", findEntry("loadSceneAsync", nameOrPath), mode, operation) ? operation
                                                                                               : nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::loadAsync(int buildIndex, LoadSceneMode mode) {
  auto operation = std::make_shared<AsyncOperation>();
  return queueLoad("loadSceneAsync", findEntry("loadSceneAsync", buildIndex), mode, operation) ? operation
                                                                                               : nullptr;
}

bool SceneManager::loadNow(std::string_view nameOrPath) {
  if (!queueLoad("loadScene", findEntry("loadScene", nameOrPath), LoadSceneMode::Single, nullptr))
    return false;
  // Takes back the request just queued and leaves earlier ones waiting. It leaves the queue before
  // being applied, because hooks that run meanwhile may queue more.
  Request request = std::move(pending_.back());
  pending_.pop_back();
  apply(request);
  objects_.runDestroys();
  return true;
}

bool SceneManager::isLastLoaded(int handle) const {
  return loaded_.size() == 1 && loaded_.front().handle() == handle;
}

// `what` is only the wording for messages. The empty scene of a failed lookup ends in the first
// error here.
std::shared_ptr<AsyncOperation> SceneManager::queueUnload(const LoadedScene& scene, std::string_view what) {
  if (!scene.isValid() || !isLoaded(scene.handle())) {
    Log::error(fmt::format("unloadSceneAsync: scene {} is not loaded", what), "engine");
    return nullptr;
  }
  if (isLastLoaded(scene.handle())) {
    Log::error(fmt::format("unloadSceneAsync: {} is the last loaded scene and cannot be unloaded", what),
               "engine");
    return nullptr;
  }
  Request request;
  request.kind = Request::Kind::Unload;
  request.unloadHandle = scene.handle();
  request.operation = std::make_shared<AsyncOperation>();
  request.frame = currentFrame();
  // Queued as a copy, so the operation can still be returned and is shared with the queue.
  pending_.push_back(request);
  return request.operation;
}

std::shared_ptr<AsyncOperation> SceneManager::unloadAsync(std::string_view nameOrPath) {
  return queueUnload(byName(nameOrPath), fmt::format("'{}'", nameOrPath));
}

std::shared_ptr<AsyncOperation> SceneManager::unloadAsync(int buildIndex) {
  return queueUnload(byBuildIndex(buildIndex), fmt::format("at build index {}", buildIndex));
}

std::shared_ptr<AsyncOperation> SceneManager::unloadAsync(const LoadedScene& scene) {
  // isLoaded() accepts the persistent handle, so queueUnload would not turn it away as unloaded.
  if (scene.handle() == kPersistentHandle) {
    Log::error(fmt::format("unloadSceneAsync: the {} scene cannot be unloaded", kPersistentSceneName),
               "engine");
    return nullptr;
  }
  return queueUnload(scene, fmt::format("'{}'", scene.name()));
}

// The pointer goes into `loaded_`, so it must not be kept across a load or unload.
const LoadedScene* SceneManager::record(int handle) const {
  auto it = std::find_if(loaded_.begin(), loaded_.end(),
                         [&](const LoadedScene& s) { return s.handle() == handle; });
  return it == loaded_.end() ? nullptr : &*it;
}

LoadedScene SceneManager::active() const {
  const LoadedScene* found = record(active_);
  return found ? *found : LoadedScene();
}

bool SceneManager::setActive(const LoadedScene& scene) {
  // Asks record() rather than isLoaded(), which would also accept the persistent scene.
  if (!record(scene.handle())) {
    Log::error(fmt::format("setActiveScene: scene '{}' is not loaded", scene.name()), "engine");
    return false;
  }
  makeActive(scene.handle());
  return true;
}

// Sets both together, so that objects created at the root join the active scene.
void SceneManager::makeActive(int handle) {
  active_ = handle;
  objects_.setNewRootScene(handle);
}

LoadedScene SceneManager::loadedAt(int index) const {
  if (index < 0 || index >= loadedCount()) return {};
  return loaded_[index];
}

LoadedScene SceneManager::byName(std::string_view nameOrPath) const {
  for (const LoadedScene& s : loaded_) {
    if (matchesNameOrPath(s.name(), s.path(), nameOrPath)) return s;
  }
  return {};
}

LoadedScene SceneManager::byBuildIndex(int buildIndex) const {
  // -1 marks a scene without a build index, such as the untitled one, and must not match it.
  if (buildIndex < 0) return {};
  for (const LoadedScene& s : loaded_) {
    if (s.buildIndex() == buildIndex) return s;
  }
  return {};
}

LoadedScene SceneManager::persistent() const {
  return LoadedScene(kPersistentHandle, std::string(kPersistentSceneName), "", -1);
}

bool SceneManager::isLoaded(int handle) const {
  return handle == kPersistentHandle || record(handle) != nullptr;
}

int SceneManager::sceneOf(const SceneObject& object) const {
  // Scene and persistence are read from the root, so a child belongs wherever its topmost parent
  // does.
  const SceneObject& root = object.transform().root()->sceneObject();
  return root.persistent() ? kPersistentHandle : root.sceneHandle();
}

std::vector<SceneObject*> SceneManager::rootsOf(int handle) const {
  std::vector<SceneObject*> roots;
  for (Transform* t : objects_.roots()) {
    if (inScene(t->sceneObject(), handle)) roots.push_back(&t->sceneObject());
  }
  return roots;
}

void SceneManager::runPending() {
  int64_t frame = currentFrame();
  std::vector<Request> due;
  std::vector<Request> waiting;
  for (Request& r : pending_) {
    bool isAsync = r.operation != nullptr;
    // A request without an operation is due at the next call. One with an operation queued in
    // frame 10 shows the loaded progress in frame 11 and is applied in frame 12; unloads follow
    // the same timing.
    if (!isAsync || frame >= r.frame + 2) {
      due.push_back(std::move(r));
    } else {
      if (frame >= r.frame + 1) r.operation->setProgress(kLoadedProgress);
      waiting.push_back(std::move(r));
    }
  }
  // The queue is settled before anything is applied, so requests made by hooks during apply() wait
  // for the next call.
  pending_ = std::move(waiting);
  for (Request& r : due) apply(r);
}

void SceneManager::apply(Request& request) {
  if (request.kind == Request::Kind::Load)
    applyLoad(request);
  else
    applyUnload(request);
  // Runs even when an unload found its scene gone or refused to remove the last one, so routines
  // waiting on the operation go on.
  if (request.operation) request.operation->finish();
}

void SceneManager::destroyRoots(bool (*doomed)(const SceneObject&, int), int handle) {
  // Works on its own copy of the list, which stays steady while roots are being destroyed.
  std::vector<Transform*> roots = objects_.roots();
  for (Transform* t : roots) {
    if (doomed(t->sceneObject(), handle)) Object::destroy(&t->sceneObject());
  }
  // Carries out the requested destroys now, so the old objects are gone before the caller goes on
  // to change the scene list or build a new scene.
  objects_.runDestroys();
}

void SceneManager::applyLoad(const Request& request) {
  if (request.mode == LoadSceneMode::Single) {
    // The old scenes go first, so their objects never live beside the new ones; persistent roots
    // stay.
    destroyRoots(notPersistent, 0);
    loaded_.clear();
  }
  int handle = nextHandle_++;
  // The record is added, and for Single made active, before any object is created, so hooks of the
  // new scene already find it loaded.
  loaded_.emplace_back(handle, request.entry.name, request.entry.path, request.entry.index);
  if (request.mode == LoadSceneMode::Single) makeActive(handle);
  instantiateInto(*request.file, handle);
}

// The file's root only groups the scene: its children become roots of the new scene.
void SceneManager::instantiateInto(const Template& file, int handle) {
  const auto& root = file.root();
  if (root.contains("components") && !root["components"].empty())
    Log::warning(fmt::format("scene {}: components on the file's root are not kept", file.name()), "engine");
  // Roots made from here on belong to the new scene, even when an additive load leaves another one
  // active.
  objects_.setNewRootScene(handle);
  // The contents are created inactive under a temporary holder, then moved out one by one.
  Handle<SceneObject> holder(instantiateInactive(file, nullptr));
  if (holder) {
    // Hooks run as each child is placed and may move or destroy its siblings.
    std::vector<Handle<SceneObject>> children;
    for (Transform* child : holder->transform().children()) children.emplace_back(&child->sceneObject());
    for (const Handle<SceneObject>& child : children) {
      // A child that an earlier hook destroyed or moved elsewhere is left as it is.
      if (child && holder && child->transform().parent() == &holder->transform())
        child->transform().setParent(nullptr, false);
    }
    // Removes the holder along with any child still under it.
    if (holder) Object::destroyImmediate(holder.get());
  }
  // Reads `active_` only now, so a hook that switched the active scene is respected.
  objects_.setNewRootScene(active_);
}

void SceneManager::applyUnload(const Request& request) {
  const LoadedScene* scene = record(request.unloadHandle);
  if (!scene) return;  // a Single load replaced it meanwhile
  // Checked again because the list may have shrunk since the request. With two scenes loaded,
  // unloads of both can be queued; the first is applied and the second is refused here.
  if (isLastLoaded(request.unloadHandle)) {
    Log::error(
        fmt::format("unloadSceneAsync: '{}' is the last loaded scene and cannot be unloaded", scene->name()),
        "engine");
    return;
  }
  // Objects go before the record, so hooks run by their destruction still see the scene as loaded.
  // `scene` points into `loaded_` and is not used after this.
  destroyRoots(inScene, request.unloadHandle);
  std::erase_if(loaded_, [&](const LoadedScene& s) { return s.handle() == request.unloadHandle; });
  // At least one scene remains, since the last is never unloaded; the one loaded longest takes
  // over.
  if (active_ == request.unloadHandle) makeActive(loaded_.front().handle());
}

bool LoadedScene::isLoaded() const {
  Engine* engine = Engine::current();
  // Asks the manager each time by handle, so an old copy of the value notices that its scene has
  // gone.
  return isValid() && engine && engine->scenes().isLoaded(id_);
}

std::vector<SceneObject*> LoadedScene::rootObjects() const {
  Engine* engine = Engine::current();
  // True only when there is an engine, so the pointer can be used below without its own check.
  if (!isLoaded()) return {};
  return engine->scenes().rootsOf(id_);
}

}  // namespace engine
