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

class Subsystem {
public:
    virtual ~Subsystem() = default;
    // Each subsystem names its place in the list above.
    virtual SubsystemSlot slot() const = 0;

    virtual void onInput() {}                  // frame start: platform events
    virtual void onUIEvents() {}               // button actions
    virtual void onFixedStep(float /*dt*/) {}  // after every script's fixedUpdate
    virtual void onUpdate() {}                 // after update, before routines
    virtual void onAnimate() {}                // after lateUpdate
    virtual void onRender() {}
    virtual void onEndOfFrame() {}             // after destroys and scene loads
    virtual void onSceneChanging(Scene& /*old*/) {}  // before the old scene is torn down
    virtual void onSceneLoaded(Scene& /*scene*/) {}
    virtual void onQuit() {}
};

}  // namespace engine
