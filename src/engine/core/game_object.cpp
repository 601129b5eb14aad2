/*
 * Keeps a GameObject's components, its active state and its teardown in step. A component enters
 * through attach, waits unregistered, and hears of activation and destruction only once
 * registerWithEngine has run. Activity flows down the Transform tree through refreshActive.
 * Destruction here marks objects and notifies their components, while freeing the object itself is
 * left to its owner.
 */
#include "engine/core/game_object.hpp"

#include <algorithm>

#include "engine/core/debug.hpp"
#include "engine/core/faults.hpp"
#include "engine/core/internals.hpp"
#include "engine/core/scene.hpp"

namespace engine {

// A second call does nothing, even one made from inside onRegistered, as the flag is set first.
// Under an inactive owner only onRegistered runs; refreshActive delivers the activation later.
void Component::registerWithEngine() {
    if (registered_ || !owner_) return;
    registered_ = true;
    onRegistered();
    if (owner_->activeInHierarchy() && !owner_->destroyPending()) onOwnerActivated();
}

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    t->owner_ = this;
    // The Transform bypasses attach and the registration queue, so it counts as registered from
    // the start.
    t->registered_ = true;
    transform_ = t.get();
    components_.push_back(std::move(t));
    // cloners_ runs parallel to components_, index by index. This null fills the Transform's slot,
    // which cloneInto skips by starting at 1.
    cloners_.push_back(nullptr);
}

GameObject::~GameObject() {
    // Components go last-added first; the Transform (first) goes last.
    while (!components_.empty()) components_.pop_back();
}

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    if (Application::exists() && !Tags::known(tag)) {
        Faults::report(Fault::UnknownTag,
                       "tag \"" + tag + "\" is not defined; \"" + name_ + "\" keeps \"" + tag_ + "\"");
        return;
    }
    tag_ = std::move(tag);
}

void GameObject::attach(std::unique_ptr<Component> c, Cloner cloner) {
    c->owner_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    cloners_.push_back(cloner);
    // The queue keeps a weak life token beside the raw pointer, so waiting there does not keep the
    // component alive.
    if (scene_->holdsComponents()) scene_->hold(*raw);  // built in the background: wakes when it takes over
    else if (Application::exists()) in().pendingRegistration.push_back({raw, raw->lifeToken()});
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActive(true);
}

void GameObject::onParentChanged() { refreshActive(true); }

// Active means the own flag is set and the parent is active in the hierarchy. With a parent
// switched off, a child whose activeSelf_ is true still gets false here, and gets true back when
// the parent returns.
void GameObject::refreshActive(bool notify) {
    const Transform* p = transform_->parent();
    const bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    if (now != activeInHierarchy_) {
        // Stored before the callbacks and the recursion, since both read the new value.
        activeInHierarchy_ = now;
        if (notify && !destroyPending_) {
            // Walked by index because a callback may add a component and reallocate the vector.
            for (std::size_t i = 0; i < components_.size(); ++i) {
                Component* c = components_[i].get();
                if (!c->registered()) continue;
                if (now) c->onOwnerActivated();
                else c->onOwnerDeactivated();
            }
        }
    }
    for (std::size_t i = 0; i < transform_->children().size(); ++i)
        transform_->children()[i]->gameObject().refreshActive(notify);
}

void GameObject::destroyNow() {
    if (destroyPending_) return;
    // Whole subtree: first every object leaves (onDisable), then each is destroyed.
    std::vector<GameObject*> subtree;
    auto collect = [&](auto& self, GameObject& g) -> void {
        subtree.push_back(&g);
        for (Transform* c : g.transform_->children()) self(self, c->gameObject());
    };
    collect(collect, *this);
    for (GameObject* g : subtree) {
        if (!g->activeInHierarchy_) continue;
        for (std::size_t i = 0; i < g->components_.size(); ++i)
            if (g->components_[i]->registered()) g->components_[i]->onOwnerDeactivated();
    }
    for (GameObject* g : subtree) {
        // From here on refreshActive sends this object no more activity callbacks, and a repeated
        // destroyNow returns at once.
        g->destroyPending_ = true;
        for (std::size_t i = 0; i < g->components_.size(); ++i)
            if (g->components_[i]->registered()) g->components_[i]->onOwnerDestroyed();
    }
}

void GameObject::destroyComponentNow(Component& c) {
    if (&c == transform_) return;  // a Transform goes only with its object
    auto it = std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == &c; });
    if (it == components_.end()) return;
    if (c.registered()) {
        if (activeInHierarchy_) c.onOwnerDeactivated();
        c.onOwnerDestroyed();
    }
    // Taken before the erase, which invalidates the iterator; the same slot must then leave
    // cloners_ to keep the two lists aligned.
    const auto idx = it - components_.begin();
    components_.erase(it);
    cloners_.erase(cloners_.begin() + idx);
}

// Copies this object alone, without its children. The constructor has already made the copy's
// Transform, so only its local values are carried over.
std::unique_ptr<GameObject> GameObject::cloneInto(Scene& scene, CloneContext& ctx) const {
    auto copy = std::make_unique<GameObject>(scene, name_);
    copy->tag_ = tag_;
    copy->layer_ = layer_;
    copy->activeSelf_ = activeSelf_;
    copy->transform_->localPosition_ = transform_->localPosition_;
    copy->transform_->localRotation_ = transform_->localRotation_;
    copy->transform_->localScale_ = transform_->localScale_;
    ctx.map(this, copy.get());
    ctx.map(transform_, copy->transform_);
    for (std::size_t i = 1; i < components_.size(); ++i) {
        if (!cloners_[i]) {
            Debug::logError("cannot copy component of '" + name_ + "': it is not copyable");
            continue;
        }
        // The cloner was chosen for the concrete type when the component was added. The copy
        // starts with no owner and unregistered, so attach treats it like a new component.
        auto c = cloners_[i](*components_[i]);
        ctx.map(components_[i].get(), c.get());
        copy->attach(std::move(c), cloners_[i]);
    }
    return copy;
}

}  // namespace engine
