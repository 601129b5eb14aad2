#pragma once
// For the props that step through fixed-size arrays: tells whether an array
// is shorter than a step needs, writing one warning per script the first time.
#include <cstddef>
#include <string_view>

namespace engine {
class Script;
}

namespace arena {

class ArrayCheck {
public:
    bool tooShort(const engine::Script& owner, std::string_view what, std::size_t have, std::size_t need);

private:
    bool reported_ = false;
};

}  // namespace arena
