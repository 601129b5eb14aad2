/*
 * Owns game objects per scene, runs staged scene builds, and implements loading, cloning,
 * destruction and lookup on top of that. Ownership sits in objects_ and moves between scenes
 * through release and adopt, so object addresses stay the same. A build starts with beginBuild and
 * advances by one queued stage per runBuildStage call. Scene loads and destroys are just recorded
 * here or passed to the Application, and take effect later. The lookups walk the active scene
 * first, then the persistent one.
 */
#include "engine/core/scene.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/debug.hpp"
#include "engine/core/internals.hpp"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Children before parents keeps every Transform's bookkeeping valid.
    while (!objects_.empty()) objects_.pop_back();
}

GameObject& Scene::create(std::string name, const CreateOptions& o) {
    // The parent decides the scene: calling create on one scene with a parent in another puts the
    // object in the parent's scene.
    Scene& home = o.parent.transform ? o.parent.transform->gameObject().scene() : *this;
    GameObject& g = home.adopt(std::make_unique<GameObject>(home, std::move(name)));
    Transform& t = g.transform();
    if (o.parent.transform) t.setParent(o.parent.transform, false);
    t.setLocalPosition(o.position);
    t.setLocalRotation(fromEuler(o.rotation));
    t.setLocalScale(o.scale);
    g.setTag(o.tag);
    g.setLayer(o.layer >= 0 ? o.layer : (o.parent.transform ? o.parent.transform->gameObject().layer() : 0));
    g.setActive(o.active);
    if (o.parent.transform) g.onParentChanged();
    return g;
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> out;
    for (auto& g : objects_)
        if (!g->transform().parent()) out.push_back(g.get());
    return out;
}

// Inactive objects are found here too, unlike with findByName; objects waiting to be destroyed are
// skipped.
GameObject* Scene::find(std::string_view name) const {
    for (auto& g : objects_)
        if (g->name() == name && !g->destroyPending()) return g.get();
    return nullptr;
}

// The returned reference survives growth of objects_, since the vector moves the owning pointers
// and not the objects.
GameObject& Scene::adopt(std::unique_ptr<GameObject> obj) {
    obj->scene_ = this;
    objects_.push_back(std::move(obj));
    return *objects_.back();
}

// Returns null if this scene doesn't own obj. The released object still names this scene as its
// own until adopt sets scene_ again.
std::unique_ptr<GameObject> Scene::release(GameObject& obj) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == &obj; });
    if (it == objects_.end()) return nullptr;
    auto out = std::move(*it);
    objects_.erase(it);
    return out;
}

void Scene::eraseDestroyed() {
    // Detach doomed objects from living parents first, then delete them.
    std::vector<std::unique_ptr<GameObject>> doomed;
    std::vector<std::unique_ptr<GameObject>> kept;
    kept.reserve(objects_.size());
    for (auto& g : objects_) (g->destroyPending() ? doomed : kept).push_back(std::move(g));
    // The survivors are put back before the first doomed object dies, so code run by a destructor
    // sees a scene without null entries or doomed objects.
    objects_ = std::move(kept);
    while (!doomed.empty()) doomed.pop_back();
}

void Scene::addBuildStage(BuildStage stage) {
    if (!stage) return;
    if (!building_) {
        guarded("scene builder", [&] { stage(*this); });
        return;
    }
    stageInsert_ = std::min(stageInsert_, stages_.size());
    // Advancing the insert position keeps stages in the order they were added: if a running stage
    // adds B and then C while D is queued, the queue becomes B, C, D.
    stages_.insert(stages_.begin() + std::ptrdiff_t(stageInsert_++), std::move(stage));
}

void Scene::beginBuild(BuildStage builder) {
    // Must be set before addBuildStage, which would otherwise run the builder at once instead of
    // queueing it.
    building_ = true;
    addBuildStage(std::move(builder));
}

bool Scene::runBuildStage() {
    if (stages_.empty()) {
        building_ = false;
        return false;
    }
    // The stage is taken out of the queue before it runs, because it may add stages itself and so
    // shift or reallocate stages_.
    BuildStage stage = std::move(stages_.front());
    stages_.erase(stages_.begin());
    stageInsert_ = 0;  // what this stage adds comes before the rest
    guarded("scene builder", [&] { stage(*this); });
    stageInsert_ = stages_.size();  // stages added from outside a stage go last
    // Checked after the run, as the last stage may have queued more. Once this is false,
    // addBuildStage runs new stages directly.
    if (stages_.empty()) building_ = false;
    return true;
}

// The life token goes along with the raw pointer so that whoever takes the list can tell whether
// the component still exists.
void Scene::hold(Component& c) { held_.emplace_back(&c, c.lifeToken()); }

std::vector<Scene::HeldComponent> Scene::releaseHeld() {
    holding_ = false;
    return std::exchange(held_, {});
}

// ---------------------------------------------------------------- SceneManager

namespace {
// The position in the build list is the build index. If two entries share a name, the first one
// wins.
std::optional<int> resolve(std::string_view name) {
    const auto& list = Application::current().options().buildList;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return int(i);
    return std::nullopt;
}
bool validIndex(int i) { return i >= 0 && i < SceneManager::sceneCountInBuildSettings(); }
void reportUnknown(const std::string& what) {
    Debug::logError("Scene '" + what + "' couldn't be loaded because it has not been added to the build list");
}
}  // namespace

void SceneManager::loadScene(std::string_view name) {
    if (auto i = resolve(name)) loadScene(*i);
    else reportUnknown(std::string(name));
}

void SceneManager::loadScene(int buildIndex) {
    if (!validIndex(buildIndex)) return reportUnknown("#" + std::to_string(buildIndex));
    // Just notes the request, so the calling code goes on running in the current scene; a second
    // call before it is acted on replaces the index.
    in().requestedScene = buildIndex;
}


std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(std::string_view name) {
    if (auto i = resolve(name)) return loadSceneAsync(*i);
    reportUnknown(std::string(name));
    return nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(int buildIndex) {
    if (!validIndex(buildIndex)) {
        reportUnknown("#" + std::to_string(buildIndex));
        // A routine that awaits this null pointer doesn't hang: await_transform counts a null
        // operation as done.
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    Application::current().startBackgroundLoad(buildIndex, op);
    return op;
}

Scene& SceneManager::activeScene() { return Application::current().activeScene(); }

int SceneManager::sceneCountInBuildSettings() { return int(Application::current().options().buildList.size()); }

std::optional<int> SceneManager::buildIndexOf(std::string_view name) { return resolve(name); }

Event<Scene&>& SceneManager::sceneLoaded() { return in().sceneLoaded; }

// ---------------------------------------------------------------- free functions

GameObject& instantiate(const GameObject& original, ParentRef parent) {
    Scene& scene = parent.transform ? parent.transform->gameObject().scene() : SceneManager::activeScene();
    // Has to be active before the first cloneInto, since the RefBase copy constructor records a
    // Ref in whichever context is active at that moment.
    CloneContext ctx;
    auto copyTree = [&](auto& self, const GameObject& src, Transform* under) -> GameObject& {
        // Each copy is adopted before its children are visited, so parents come before their
        // children in objects_.
        GameObject& copy = scene.adopt(src.cloneInto(scene, ctx));
        if (under) copy.transform().setParent(under, false);
        for (Transform* c : src.transform().children()) self(self, c->gameObject(), &copy.transform());
        return copy;
    };
    GameObject& root = copyTree(copyTree, original, parent.transform);
    root.setName(original.name() + "(Clone)");
    // Waits for the whole tree, because a Ref in the first child may point at a later sibling
    // whose copy didn't exist yet.
    ctx.remapAll();
    root.onParentChanged();  // compute activity of the new subtree
    return root;
}

GameObject& instantiate(const GameObject& original, const Vec3& position, const Quat& rotation, ParentRef parent) {
    GameObject& g = instantiate(original, parent);
    g.transform().setPositionAndRotation(position, rotation);
    return g;
}

void destroy(GameObject& obj, float delaySeconds) {
    auto& I = in();
    // Queues the object with the time it is due; the null component marks the whole object as the
    // target. At time 12 a delay of 3 gives 15, and a negative delay gives 12.
    I.destroys.push_back({obj.lifeToken(), &obj, nullptr, I.time + std::max(0.0f, delaySeconds)});
}

void destroy(Component& component) {
    auto& I = in();
    // The token is the component's own, so the entry follows the life of the component rather than
    // that of its object.
    I.destroys.push_back({component.lifeToken(), &component.gameObject(), &component, I.time});
}

void dontDestroyOnLoad(GameObject& obj) {
    // Moving from the root keeps a hierarchy within one scene, so a call on a child takes its
    // parents and siblings along.
    GameObject& root = obj.transform().root().gameObject();
    Scene& persistent = Application::current().persistentScene();
    if (&root.scene() == &persistent) return;
    std::vector<GameObject*> subtree;
    auto collect = [&](auto& self, GameObject& g) -> void {
        subtree.push_back(&g);
        for (Transform* c : g.transform().children()) self(self, c->gameObject());
    };
    collect(collect, root);
    for (GameObject* g : subtree) {
        Scene& from = g->scene();
        // The object has no owner in the scene lists between release and adopt; owned keeps it
        // alive for that moment.
        if (auto owned = from.release(*g)) persistent.adopt(std::move(owned));
    }
}

std::vector<GameObject*> allLoadedObjects() {
    std::vector<GameObject*> out;
    auto& app = Application::current();
    for (Scene* s : {&app.activeScene(), &app.persistentScene()})
        for (auto& g : s->objects())
            if (!g->destroyPending()) out.push_back(g.get());
    return out;
}

GameObject* findWithTag(std::string_view tag) {
    auto& app = Application::current();
    for (Scene* s : {&app.activeScene(), &app.persistentScene()})
        for (auto& g : s->objects())
            if (g->activeInHierarchy() && !g->destroyPending() && g->compareTag(tag)) return g.get();
    return nullptr;
}

std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* g : allLoadedObjects())
        if (g->activeInHierarchy() && g->compareTag(tag)) out.push_back(g);
    return out;
}

GameObject* findByName(std::string_view name) {
    for (GameObject* g : allLoadedObjects())
        if (g->activeInHierarchy() && g->name() == name) return g;
    return nullptr;
}

}  // namespace engine
