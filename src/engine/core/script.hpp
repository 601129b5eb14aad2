#pragma once
// Base of every game script. Hooks are no-op virtuals called by the engine in
// the frame order documented in application.hpp; a MissingReference thrown by
// a hook stops that hook only.
#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace engine {

class Collider;
struct Collision;

// Identity of a delayed call: the bytes of the member pointer that names it.
struct InvokeKey {
    std::array<unsigned char, 16> bytes{};
    bool operator==(const InvokeKey&) const = default;
};

template <class S>
InvokeKey invokeKey(void (S::*op)()) {
    static_assert(sizeof(op) <= sizeof(InvokeKey::bytes));
    InvokeKey k;
    std::memcpy(k.bytes.data(), &op, sizeof(op));
    return k;
}

using RoutineId = std::uint64_t;

// The per-frame hooks; the engine walks a hook only over the scripts whose
// class has its own (most scripts have one or two), see Script::frameHooksOf.
enum FrameHook : std::uint8_t {
    kFixedUpdateHook = 1,
    kUpdateHook = 2,
    kLateUpdateHook = 4,
    kAllFrameHooks = 7,
};

class Script : public Component {
public:
    Script() = default;
    Script(const Script& o)
        : Component(o), enabled_(o.enabled_), executionOrder_(o.executionOrder_), frameHooks_(o.frameHooks_) {}
    ~Script() override;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    // Where the script runs within each phase, lowest first (0 by default).
    // Declared by the class as `static constexpr int executionOrder = -100;`
    // and taken by GameObject::add; a change after registration applies from
    // the next flush.
    int executionOrder() const { return executionOrder_; }
    void setExecutionOrder(int order);

    // The frame hooks class T declares or inherits from a class between it
    // and Script; taken by GameObject::add. A hook it cannot see (private)
    // counts as its own.
    template <class T>
    static constexpr std::uint8_t frameHooksOf() {
        using Base = void (Script::*)();
        std::uint8_t h = 0;
        if (!requires { { &T::fixedUpdate } -> std::same_as<Base>; }) h |= kFixedUpdateHook;
        if (!requires { { &T::update } -> std::same_as<Base>; }) h |= kUpdateHook;
        if (!requires { { &T::lateUpdate } -> std::same_as<Base>; }) h |= kLateUpdateHook;
        return h;
    }
    std::uint8_t frameHooks() const { return frameHooks_; }
    void setFrameHooks(std::uint8_t hooks) { frameHooks_ = hooks; }

    // Hooks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onJointBreak(float /*breakForce*/) {}
    virtual void onAnimatorIK(int /*layer*/) {}
    virtual void onApplicationQuit() {}

    // Delayed calls in game time. They keep running while the object is
    // inactive and die with the script.
    template <class S>
    void invoke(void (S::*op)(), float seconds) {
        schedule(invokeKey(op), bindOp(op), seconds, -1, false, "invoke");
    }
    template <class S>
    void invokeRepeating(void (S::*op)(), float firstSeconds, float periodSeconds) {
        schedule(invokeKey(op), bindOp(op), firstSeconds, periodSeconds, false, "invokeRepeating");
    }
    // The same in real (unscaled) time: they run while the time scale is 0
    // (a paused game's panels). cancelInvoke and isInvoking cover them too.
    template <class S>
    void invokeRealtime(void (S::*op)(), float seconds) {
        schedule(invokeKey(op), bindOp(op), seconds, -1, true, "invokeRealtime");
    }
    template <class S>
    void invokeRepeatingRealtime(void (S::*op)(), float firstSeconds, float periodSeconds) {
        schedule(invokeKey(op), bindOp(op), firstSeconds, periodSeconds, true, "invokeRepeatingRealtime");
    }
    template <class S>
    void cancelInvoke(void (S::*op)()) {
        const InvokeKey k = invokeKey(op);
        cancel(&k);
    }
    void cancelInvoke() { cancel(nullptr); }
    template <class S>
    bool isInvoking(void (S::*op)()) const {
        const InvokeKey k = invokeKey(op);
        return pending(&k);
    }
    bool isInvoking() const { return pending(nullptr); }

    // Routines.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // Engine use.
    Script* asScript() override { return this; }
    void onRegistered() override;
    void onOwnerActivated() override;
    void onOwnerDeactivated() override;
    void onOwnerDestroyed() override;
    void runStart();
    std::size_t engineSlot() const { return slot_; }
    void setEngineSlot(std::size_t s);

private:
    template <class S>
    std::function<void()> bindOp(void (S::*op)()) {
        static_assert(std::is_base_of_v<Script, S>);
        S* self = static_cast<S*>(this);
        return [self, op] { (self->*op)(); };
    }
    void schedule(const InvokeKey& key, std::function<void()> fn, float first, float period, bool realtime,
                  const char* kind);
    void cancel(const InvokeKey* key);
    bool pending(const InvokeKey* key) const;
    void enableHooks();
    void disableHooks();

    bool enabled_ = true;
    int executionOrder_ = 0;
    std::uint8_t frameHooks_ = kAllFrameHooks;  // made without GameObject::add: all
    bool inScriptList_ = false;
    std::size_t slot_ = 0;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledHooksRan_ = false;  // onEnable ran and onDisable has not
    bool destroyed_ = false;
};

}  // namespace engine
