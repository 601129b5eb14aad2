#pragma once
// A number as the game's log lines write it: the shortest text that reads
// back as the same float ("90", "0.5", "1E+07").
#include <string>

namespace arena {

std::string numberText(float value);

}  // namespace arena
