#pragma once
// Object identity and the Ref<T> handle. Every GameObject and Component owns
// a life token; a Ref holds a weak view of it, so it reads as null as soon as
// its target is destroyed (also when the target's scene is unloaded).
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

// Thrown by `->` or `*` on a null Ref. The engine catches it around every hook,
// delayed call, routine step, button action and event listener: only that one
// operation stops (see hook_guard.hpp).
class MissingReference : public std::runtime_error {
public:
    // target: what is missing, e.g. the Ref's type name "Text".
    explicit MissingReference(const std::string& target)
        : std::runtime_error("missing reference: " + target), target_(target) {}
    const std::string& target() const { return target_; }

private:
    std::string target_;
};

struct LifeToken {};

class Object {
public:
    Object() = default;
    // A copy is a new object with a life of its own.
    Object(const Object&) : life_(std::make_shared<LifeToken>()) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    std::weak_ptr<LifeToken> lifeToken() const { return life_; }

private:
    std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
};

class RefBase;

// While a template is copied, every Ref copied along is recorded here, so that
// Refs pointing into the template can be pointed at the matching copy.
class CloneContext {
public:
    static CloneContext* active();
    explicit CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    void recordRef(RefBase* ref) { refs_.push_back(ref); }
    void map(const Object* original, Object* copy) { pairs_.push_back({original, copy}); }
    void remapAll();  // call once every object of the copy exists

private:
    std::vector<RefBase*> refs_;
    std::vector<std::pair<const Object*, Object*>> pairs_;
    CloneContext* previous_;
};

class RefBase {
public:
    RefBase() = default;
    explicit RefBase(Object* obj) : obj_(obj), life_(obj ? obj->lifeToken() : std::weak_ptr<LifeToken>{}) {}
    RefBase(const RefBase& o) : obj_(o.obj_), life_(o.life_) {
        if (auto* ctx = CloneContext::active()) ctx->recordRef(this);
    }
    RefBase& operator=(const RefBase& o) {
        obj_ = o.obj_;
        life_ = o.life_;
        return *this;
    }

    Object* object() const { return life_.expired() ? nullptr : obj_; }
    void rebind(Object* obj) {
        obj_ = obj;
        life_ = obj ? obj->lifeToken() : std::weak_ptr<LifeToken>{};
    }

protected:
    [[noreturn]] static void throwMissing(const char* typeName);

private:
    Object* obj_ = nullptr;
    std::weak_ptr<LifeToken> life_;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T& obj) : RefBase(static_cast<Object*>(&obj)) {}
    Ref(T* obj) : RefBase(obj ? static_cast<Object*>(obj) : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& o) : RefBase(o.get() ? static_cast<Object*>(static_cast<T*>(o.get())) : nullptr) {}

    T* get() const { return static_cast<T*>(object()); }
    T* operator->() const {
        if (T* p = get()) return p;
        throwMissing(typeid(T).name());
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
};

}  // namespace engine
