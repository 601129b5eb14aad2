#pragma once
// Translation of SDL's key and button numbers into key codes.
#include <cstdint>

#include "engine/input/key_code.hpp"

namespace engine {

// SDL_Keycode -> key code; KeyCode::None for keys the game has no code for.
// The phone's back key (SDLK_AC_BACK) is Escape.
KeyCode keyFromSdl(std::int32_t sdlKeycode);
// SDL_GameControllerButton -> JoystickButton0.. (see key_code.hpp for the layout).
KeyCode keyFromControllerButton(int sdlButton);
// SDL mouse button (1 left, 2 middle, 3 right, 4, 5) -> Mouse0.. (0 left, 1 right, 2 middle).
KeyCode keyFromMouseButton(int sdlButton);

}  // namespace engine
