#pragma once
// The objective box that opens a match: picks the objective text for the
// mode and level and freezes game time until the player dismisses it. It can
// also show any message until dismissed, or as a self-closing banner that
// grows in, stays 3.5 s and shrinks away (animator parameter "complete").
#include <string>

#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace engine {
class Text;
}
namespace match {
class GamePlayManager;
}

class DialogScript : public engine::Script {
public:
    engine::Ref<engine::Text> dialogText;
    engine::Ref<match::GamePlayManager> gpm;

    void hideObjBox();
    void showObjBox(const std::string& textToShow);
    void scaleUp(const std::string& textToDisplay);
    void scaleDown();
    void hideDialog();

protected:
    void start() override;

private:
    void setComplete(bool value);
};
