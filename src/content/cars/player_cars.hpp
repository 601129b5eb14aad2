#pragma once
// The player's five cars (vehicle 1..5): 1 the starter, each next one
// quicker off the line, faster, grippier and with a stronger, longer boost,
// 5 the best. Each drives its own way and wears its own art model (vehicle n
// is model n of car_models.hpp) in that model's colours. Numbers outside
// 1..5 are clamped into range, as the art's are.
#include "content/art/car_models.hpp"
#include "packages/vehicle/car_tuning.hpp"

namespace content::cars {

inline constexpr int kPlayerCarCount = 5;

// What a garage or shop shows of a car; no prices (the shop holds those).
struct PlayerCarInfo {
    const char* name;     // "Street Coupe", ...
    const char* tagline;  // one line on how it drives
    int model;            // art model number (art::carModel)
    // Bars of 0..1 on one scale for all five (1 is the top of the scale,
    // not the best car's value), from the tuning.
    float speed, acceleration, handling, boost;
};

vehicle::CarTuning playerCarTuning(int vehicleNumber);
const char* playerCarName(int vehicleNumber);
PlayerCarInfo playerCarInfo(int vehicleNumber);
// The car's art model in its own colours.
art::CarModel playerCarModel(int vehicleNumber);

}  // namespace content::cars
