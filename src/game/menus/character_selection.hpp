#pragma once
// The vehicle shop, scene "CharacterSelection": one of the five vehicles at
// a time, stepped through with next and previous (both wrap), its price or
// "Unlocked", a lock over a vehicle not owned, the buy button for those and
// the select button for owned ones. Buying takes the price from "currency"
// and stores 1 under the vehicle's key; the shown vehicle goes into
// activeCharacter as the player browses.
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace engine {
class AudioSource;
class GameObject;
class Text;
}  // namespace engine

class CharacterSelection : public engine::Script {
public:
    // One row of the vehicle table; vehicle 1 has no key and no price.
    struct Vehicle {
        const std::string* key;  // ownership key, null for vehicle 1
        int price;               // coins
        const char* priceText;   // as shown
    };
    static constexpr int kVehicleCount = 5;
    // Vehicle 1..5; null for any other number.
    static const Vehicle* vehicle(int number);
    static bool owned(int number);

    engine::Ref<engine::AudioSource> btnSound;
    engine::Ref<engine::GameObject> loading;
    engine::Ref<engine::GameObject> cars;                      // the whole vehicle display
    std::vector<engine::Ref<engine::GameObject>> characters;   // one per vehicle, in vehicle order
    engine::Ref<engine::GameObject> lockImg;
    engine::Ref<engine::Text> costTxt;
    engine::Ref<engine::Text> notEnoughTxt;
    engine::Ref<engine::Text> completeTxt;
    engine::Ref<engine::GameObject> selectBtn;
    engine::Ref<engine::GameObject> unlockBtn;
    engine::Ref<engine::GameObject> completionPanel;
    engine::Ref<engine::GameObject> notEnoughPanel;
    engine::Ref<engine::Text> coinsText;
    int currentCharacter = 0;  // the vehicle on display; 0 until the start shows vehicle 1

    void nextCar();
    void prevCar();
    void buyVehicle();
    void toggleCompletePanel(bool var);
    void toggleCompletionPanel(bool val);
    void toggleNotEnoughPanel(bool val);
    void closeNotices();
    void toWeatherSelection();
    void toGamePlay();
    void showAd();
    void changeScene();
    void toLevelSelection();
    void toMainMenu();
    void toModeSelection();

protected:
    void start() override;
    void lateUpdate() override;

private:
    void click();
    void showVehicle(int n);
    void showOnly(int entry);
    void showOwnedControls();
};
