#pragma once
// Engine modules outside core (physics, input, UI, rendering, audio, storage,
// SDK layers) plug into the frame through these hooks. One instance of each
// type per Application, made on first use and destroyed with it.
namespace engine {

class Scene;

class Subsystem {
public:
    virtual ~Subsystem() = default;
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
