#pragma once
// The advert demo scene's controller: starts both ad SDKs and analytics as an
// accepted consent would, and offers every advert moment as a button. With
// autoplay (headless) it presses them itself, one every two seconds.
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace engine {
class Text;
}

namespace content {

class AdsDemoController : public engine::Script {
public:
    engine::Ref<engine::Text> message;
    bool autoplay = false;

    void start() override;

    void showRewarded();
    void say(const std::string& text);

    struct Action {
        std::string caption;
        void (*run)(AdsDemoController&);
    };
    static const std::vector<Action>& actions();

private:
    engine::Routine pressAll();
};

}  // namespace content
