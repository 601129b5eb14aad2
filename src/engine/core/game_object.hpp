#pragma once
// A named object in a scene: a tag, a layer, an active flag, a Transform and
// components. Objects are owned by their Scene; scripts hold Refs to them.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/transform.hpp"

namespace engine {

class Scene;
class Script;

inline constexpr int kUILayer = 5;

class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    // Only a known tag (see tags.hpp); any other is refused with an error.
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }
    bool destroyPending() const { return destroyPending_; }

    // Adds a component; scripts get awake/onEnable at the next flush point,
    // after the caller has wired their fields. A script class's
    // `static constexpr int executionOrder` and its frame hooks are taken here.
    template <class T, class... Args>
    T& add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        if constexpr (requires { ref.setExecutionOrder(int{T::executionOrder}); })
            ref.setExecutionOrder(T::executionOrder);
        if constexpr (requires { ref.setFrameHooks(T::template frameHooksOf<T>()); })
            ref.setFrameHooks(T::template frameHooksOf<T>());
        attach(std::move(c), clonerFor<T>());
        return ref;
    }

    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object included.
    template <class T>
    T* getInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = get<T>()) return t;
        for (Transform* c : transform_->children())
            if (T* t = c->gameObject().getInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAllInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* getInParent() const {
        for (Transform* t = transform_; t; t = t->parent())
            if (T* c = t->gameObject().get<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Used by the engine.
    void onParentChanged();
    void destroyNow();                        // this object and its children, at once
    void destroyComponentNow(Component& c);   // use engine::destroy for the deferred forms
    std::unique_ptr<GameObject> cloneInto(Scene& scene, CloneContext& ctx) const;

private:
    friend class Scene;
    friend class Application;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    template <class T>
    static Cloner clonerFor() {
        if constexpr (std::is_copy_constructible_v<T>)
            return [](const Component& c) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(c));
            };
        else
            return nullptr;
    }
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* c : transform_->children()) c->gameObject().collectInChildren<T>(out, includeInactive);
    }

    void attach(std::unique_ptr<Component> c, Cloner cloner);
    void refreshActive(bool notify);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Cloner> cloners_;
};

}  // namespace engine
