/*
 * Keeps the application's tag list in insertion order and free of duplicates, since each add first
 * searches it through known().
 */
#include "engine/core/tags.hpp"

#include <algorithm>

#include "engine/core/debug.hpp"
#include "engine/core/internals.hpp"

namespace engine {

void Tags::add(std::string_view tag) {
    if (tag.empty()) {
        Debug::logError("an empty tag cannot be added");
        return;
    }
    // The comparison is exact, so "Enemy" and "enemy" are two different tags.
    if (!known(tag)) in().tags.emplace_back(tag);
}

void Tags::add(std::initializer_list<std::string_view> tags) {
    for (std::string_view t : tags) add(t);
}

bool Tags::known(std::string_view tag) {
    const auto& all = in().tags;
    return std::find(all.begin(), all.end(), tag) != all.end();
}

const std::vector<std::string>& Tags::all() { return in().tags; }

}  // namespace engine
