#pragma once
// The privacy consent on the main menu. Until the player accepts, the panel
// shows on every visit and the menu ignores the back key. Accepting starts
// the adverts with consent, remembers the answer ("privacy" = 1), brings in
// the analytics object and starts analytics 0.3 s later; every later visit
// repeats that without the panel. Declining starts the adverts without
// consent and stores nothing.
#include <string>

#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace engine {
class GameObject;
}

class PrivacyPolicy : public engine::Script {
public:
    engine::Ref<engine::GameObject> privacyPanel;  // active when the scene is built
    std::string privacyLink;                       // opened only when it is an http(s) address
    engine::Ref<engine::GameObject> GA;            // template of the analytics SDK's object

    void acceptPolicy();
    void declinePolicy();
    void togglePrivacyPanel(bool val);
    void visitWebsite();
    void GAstart();

protected:
    void start() override;
};
