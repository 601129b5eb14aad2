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

class Scene {
public:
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

    // Engine use.
    GameObject& adopt(std::unique_ptr<GameObject> obj);
    std::unique_ptr<GameObject> release(GameObject& obj);
    void eraseDestroyed();

private:
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

struct SceneEntry {
    std::string name;
    std::function<void(Scene&)> build;
};

// A background scene load; done once the new scene is the active one.
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.9f; }

private:
    friend class Application;
    bool done_ = false;
};

class SceneManager {
public:
    // The current scene is replaced at the end of the frame; survivors stay.
    static void loadScene(std::string_view name);
    static void loadScene(int buildIndex);
    // Loads over the next frames; isDone() turns true once the scene is active.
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
