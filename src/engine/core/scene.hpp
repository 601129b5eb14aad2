#pragma once
// A scene owns its objects. The build list maps names and positions to
// builder functions that create a scene the way a scene editor would.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/game_object.hpp"

namespace engine {

// Where a new object goes: a parent (GameObject or Transform) or the scene root.
struct ParentRef {
    Transform* transform = nullptr;
    ParentRef() = default;
    ParentRef(std::nullptr_t) {}
    ParentRef(GameObject& g) : transform(&g.transform()) {}
    ParentRef(Transform& t) : transform(&t) {}
    ParentRef(Transform* t) : transform(t) {}
};

struct CreateOptions {
    ParentRef parent;
    Vec3 position{0, 0, 0};      // local to the parent
    Vec3 rotation{0, 0, 0};      // local Euler angles, degrees
    Vec3 scale{1, 1, 1};
    std::string tag = "Untagged";
    int layer = -1;              // -1: the parent's layer (0 at the root)
    bool active = true;
};

class Component;
struct LifeToken;

class Scene {
public:
    using BuildStage = std::function<void(Scene&)>;

    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    GameObject& create(std::string name, const CreateOptions& options = {});
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> rootObjects() const;
    GameObject* find(std::string_view name) const;  // first object of that name

    // A builder may leave parts of its work to later stages. A background load
    // (SceneManager::loadSceneAsync) builds one stage per frame while the
    // current scene runs on; loadScene builds them all at once. A stage added
    // while the builder or a stage runs comes right after it, before stages
    // queued earlier, so a part can split itself further. Outside a build
    // (a scene that is already built, or not built through a load) the stage
    // runs at once, so code that stages its work is safe to call anywhere.
    void addBuildStage(BuildStage stage);

    // Engine use.
    GameObject& adopt(std::unique_ptr<GameObject> obj);
    std::unique_ptr<GameObject> release(GameObject& obj);
    void eraseDestroyed();
    // A load's build is under way from beginBuild until its last stage has run.
    void beginBuild(BuildStage builder);
    // Runs the next build stage (guarded); false when none was left.
    bool runBuildStage();
    std::size_t buildStagesLeft() const { return stages_.size(); }
    // While a scene is built in the background its components wait here, unregistered:
    // nothing of it wakes, updates, steps or draws until it takes over.
    using HeldComponent = std::pair<Component*, std::weak_ptr<LifeToken>>;
    bool holdsComponents() const { return holding_; }
    void holdComponents() { holding_ = true; }
    void hold(Component& c);
    std::vector<HeldComponent> releaseHeld();  // stops holding; the held ones in the order they were added

private:
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<BuildStage> stages_;  // next first
    std::size_t stageInsert_ = 0;     // where a stage added now goes
    bool building_ = false;
    bool holding_ = false;
    std::vector<HeldComponent> held_;
};

struct SceneEntry {
    std::string name;
    std::function<void(Scene&)> build;
};

// A background scene load. The scene is built a stage per frame (see
// Scene::addBuildStage) while the current one runs on; once built it takes
// over at the end of a later frame, as loadScene would.
class AsyncOperation {
public:
    // Done once the new scene is the active one, or once another load that
    // replaced this one has taken over (then cancelled() is true as well).
    bool isDone() const { return done_; }
    // The share of the build's stages done, 0 to 1; 1 as soon as the scene is
    // built, also while it is held. Never goes down, even when a stage splits
    // itself into more.
    float progress() const { return done_ && !cancelled_ ? 1.0f : progress_; }
    bool cancelled() const { return cancelled_; }
    // False holds a built scene back while the current one runs on; setting it
    // true lets the built scene take over at the end of that frame.
    bool allowSceneActivation = true;

private:
    friend class Application;
    bool done_ = false;
    bool cancelled_ = false;
    float progress_ = 0;
};

class SceneManager {
public:
    // The current scene is replaced at the end of the frame; survivors stay.
    // A background load under way is given up.
    static void loadScene(std::string_view name);
    static void loadScene(int buildIndex);
    // Builds the scene over the next frames, one build stage at the end of
    // each, starting the frame after the request; when built (and allowed) it
    // takes over at the end of the following frame. isDone() turns true once
    // it is active. A later request while one is under way wins: the earlier
    // one's part-built scene is dropped and its operation ends cancelled when
    // the later scene takes over.
    static std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);
    static Scene& activeScene();
    static int sceneCountInBuildSettings();
    static std::optional<int> buildIndexOf(std::string_view name);
    // Raised after a new scene is built and awake.
    static Event<Scene&>& sceneLoaded();
};

// Free functions of the object model.
GameObject& instantiate(const GameObject& original, ParentRef parent = {});
GameObject& instantiate(const GameObject& original, const Vec3& position, const Quat& rotation, ParentRef parent = {});
void destroy(GameObject& obj, float delaySeconds = 0);
void destroy(Component& component);
void dontDestroyOnLoad(GameObject& obj);
GameObject* findWithTag(std::string_view tag);  // first active object with the tag
std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);
GameObject* findByName(std::string_view name);  // first active object of that name
std::vector<GameObject*> allLoadedObjects();    // active scene, then survivors

template <class T>
T* findObjectOfType(bool includeInactive = false) {
    for (GameObject* g : allLoadedObjects())
        if (includeInactive || g->activeInHierarchy())
            if (T* t = g->get<T>()) return t;
    return nullptr;
}
template <class T>
std::vector<T*> findObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (GameObject* g : allLoadedObjects())
        if (includeInactive || g->activeInHierarchy())
            for (T* t : g->getAll<T>()) out.push_back(t);
    return out;
}

}  // namespace engine
