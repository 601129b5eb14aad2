/*
 * Compares two sizes on each call and keeps one flag so that the warning is written once.
 */
#include "game/arena/array_check.hpp"

#include <string>

#include "engine/core/debug.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/script.hpp"
#include "engine/core/type_name.hpp"

namespace arena {

bool ArrayCheck::tooShort(const engine::Script& owner, std::string_view what, std::size_t have, std::size_t need) {
    if (have >= need) return false;
    // The flag is shared by whatever arrays go through this instance, so a second short array is
    // not logged, but the result is still true and the caller must skip its step.
    if (!reported_) {
        reported_ = true;
        engine::Debug::logWarning(engine::readableTypeName(typeid(owner)) + " on " + owner.gameObject().name() + ": " +
                                  std::string(what) + " holds " + std::to_string(have) + ", needs " +
                                  std::to_string(need) + "; its steps change nothing");
    }
    return true;
}

}  // namespace arena
