#pragma once
// The scene "WeatherSelection", the last menu before a match: every
// environment button starts "GamePlay" the same way (the arena was chosen
// before, in activeEnv); the back button returns to the shop. The loading
// overlay stays up while the match loads.
#include <memory>

#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/script.hpp"

namespace engine {
class AsyncOperation;
class AudioSource;
class GameObject;
}  // namespace engine

class WeatherSelection : public engine::Script {
public:
    engine::Ref<engine::AudioSource> btnSound;
    engine::Ref<engine::GameObject> loading;        // inactive when the scene is built
    std::shared_ptr<engine::AsyncOperation> async;  // set by loadedScreen

    void selectLevel(int num);  // num is the button's own; not stored
    void toGamePlay();
    void toCharacterSelection();
    void LoadScreen();

protected:
    void start() override;

private:
    void click();
    engine::Routine loadedScreen();
};
