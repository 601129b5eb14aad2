#pragma once
// Engine modules outside core (physics, input, UI, rendering, audio, storage,
// SDK layers) plug into the frame through these hooks. One instance of each
// type per Application, made on first use and destroyed with it.
namespace engine {

class Scene;

// Where a subsystem runs within every phase (and scene change and quit),
// lowest first; subsystems of one slot in the order they were made. The gaps
// leave room for new modules between old ones.
enum class SubsystemSlot : int {
    input = 100,      // platform events, keys, touches, controllers
    ui = 200,         // event system (button actions), canvas painter
    physics = 300,    // fixed steps, triggers and contacts
    net = 400,        // finished HTTP transfers reach their requests
    ads = 500,        // ad networks' main-thread work
    analytics = 600,  // the analytics tracker's life
    storage = 700,    // saved settings: saved on scene change and quit
    animation = 800,  // animators, after lateUpdate
    audio = 900,      // audio time and channels
    render = 1000,    // fonts, cameras and the UI batch, then present
    window = 1100,    // the window follows the screen settings last
};

// The phases of a frame, as bits of a mask.
enum class FramePhase : unsigned {
    input = 1,
    uiEvents = 2,
    fixedStep = 4,
    update = 8,
    animate = 16,
    render = 32,
    endOfFrame = 64,
};

class Subsystem {
public:
    virtual ~Subsystem() = default;
    // Each subsystem names its place in the list above.
    virtual SubsystemSlot slot() const = 0;

    // A frame hook left as this empty one notes so when first called, and
    // the engine's walk of that phase passes the subsystem by from then on.
    virtual void onInput() { idle(FramePhase::input); }                  // frame start: platform events
    virtual void onUIEvents() { idle(FramePhase::uiEvents); }            // button actions
    virtual void onFixedStep(float /*dt*/) { idle(FramePhase::fixedStep); }  // after every script's fixedUpdate
    virtual void onUpdate() { idle(FramePhase::update); }                // after update, before routines
    virtual void onAnimate() { idle(FramePhase::animate); }              // after lateUpdate
    virtual void onRender() { idle(FramePhase::render); }
    virtual void onEndOfFrame() { idle(FramePhase::endOfFrame); }        // after destroys and scene loads
    virtual void onSceneChanging(Scene& /*old*/) {}  // before the old scene is torn down
    virtual void onSceneLoaded(Scene& /*scene*/) {}
    virtual void onQuit() {}

    bool idleIn(FramePhase phase) const { return (idle_ & unsigned(phase)) != 0; }

private:
    void idle(FramePhase phase) { idle_ |= unsigned(phase); }
    unsigned idle_ = 0;  // phases whose hook is the empty one above
};

}  // namespace engine
