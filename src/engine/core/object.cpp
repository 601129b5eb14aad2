/*
 * Keeps a per-thread chain of clone contexts, each restoring the previous one when it ends, and
 * redirects the Refs recorded during a copy.
 */
#include "engine/core/object.hpp"

#include <algorithm>

#include "engine/core/type_name.hpp"

namespace engine {
namespace {
thread_local CloneContext* g_active = nullptr;
}

CloneContext* CloneContext::active() { return g_active; }

CloneContext::CloneContext() : previous_(g_active) { g_active = this; }
CloneContext::~CloneContext() { g_active = previous_; }

void CloneContext::remapAll() {
    // Sorting by original lets each Ref be found by binary search. Refs to targets outside the
    // template, and null ones, match nothing and stay unchanged.
    std::sort(pairs_.begin(), pairs_.end());
    for (RefBase* ref : refs_) {
        Object* target = ref->object();
        auto it = std::lower_bound(pairs_.begin(), pairs_.end(), std::pair<const Object*, Object*>{target, nullptr});
        if (it != pairs_.end() && it->first == target) ref->rebind(it->second);
    }
    refs_.clear();
}

void RefBase::throwMissing(const char* typeName) {
    throw MissingReference(readableTypeName(typeName));
}

}  // namespace engine
