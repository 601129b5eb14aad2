#pragma once
// Stepwise routines as C++20 coroutines. A routine is started by a script
// (Script::startRoutine), runs at once until its first wait, and is resumed
// by the engine in the routines phase of each frame once its wait is over.
// It stops when its script's object is deactivated or destroyed.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

struct RoutineStatus {
    bool done = false;
};

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, GameSeconds, RealSeconds, Until, Child } kind = Kind::None;
    double until = 0;               // game or real time at which the wait ends
    unsigned long long frame = 0;   // frame count when the wait began
    std::function<bool()> predicate;
    std::shared_ptr<RoutineStatus> child;
};

class Routine;

namespace detail {
template <class T>
concept HasIsDone = requires(const T& t) {
    { t.isDone() } -> std::convertible_to<bool>;
};

struct WaitAwaiter {
    RoutineWait* slot;
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) { *slot = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Awaitable descriptions; the promise turns them into waits.
struct NextFrame {};
struct Seconds {
    float value;
};
struct SecondsRealtime {
    float value;
};
struct Until {
    std::function<bool()> predicate;
};

inline NextFrame nextFrame() { return {}; }
inline Seconds seconds(float s) { return {s}; }
inline SecondsRealtime secondsRealtime(float s) { return {s}; }
inline Until until(std::function<bool()> pred) { return {std::move(pred)}; }
// GCC 12 destroys a lambda made inside a co_await expression twice, so a
// shared_ptr it captured is released once too often and what it holds is
// freed under its owners. Lambdas that own something are refused here; name
// them first: `auto ready = [t] { ... }; co_await until(ready);`
template <class F>
    requires(!std::is_lvalue_reference_v<F> && !std::is_trivially_destructible_v<std::remove_cvref_t<F>> &&
             !std::is_same_v<std::remove_cvref_t<F>, std::function<bool()>>)
Until until(F&& pred) = delete;

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::shared_ptr<RoutineStatus> status = std::make_shared<RoutineStatus>();

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            status->done = true;
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;  // logs; a missing reference stops only this routine

        detail::WaitAwaiter await_transform(NextFrame);
        detail::WaitAwaiter await_transform(Seconds s);
        detail::WaitAwaiter await_transform(SecondsRealtime s);
        detail::WaitAwaiter await_transform(Until u);
        detail::WaitAwaiter await_transform(Routine&& child);  // waits until the child ends
        template <detail::HasIsDone T>
        detail::WaitAwaiter await_transform(std::shared_ptr<T> pending) {
            return await_transform(Until{[p = std::move(pending)] { return !p || p->isDone(); }});
        }
        template <detail::HasIsDone T>
        detail::WaitAwaiter await_transform(T& pending) {
            return await_transform(Until{[p = &pending] { return p->isDone(); }});
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return bool(handle_); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

}  // namespace engine
