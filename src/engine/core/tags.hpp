#pragma once
// The known tags of the running Application. A GameObject takes only a known
// tag: setTag (and CreateOptions::tag) refuse any other with an error line, a
// Fault (faults.hpp), so a misspelt tag shows at once rather than as a
// findWithTag that finds nothing. The engine's tags are built in; the game
// adds its own from an Application start-up hook.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Tags {
public:
    static constexpr std::array<std::string_view, 6> kBuiltIn{"Untagged", "MainCamera", "Respawn",
                                                              "Finish",   "EditorOnly", "GameController"};

    // Adding a known tag again changes nothing; an empty tag is refused.
    static void add(std::string_view tag);
    static void add(std::initializer_list<std::string_view> tags);
    static bool known(std::string_view tag);
    static const std::vector<std::string>& all();  // built-in first, then in the order added
};

}  // namespace engine
