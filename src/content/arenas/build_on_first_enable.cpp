#include "content/arenas/build_on_first_enable.hpp"

namespace content::arenas {

void BuildOnFirstEnable::onEnable() { buildNow(); }

void BuildOnFirstEnable::buildNow() {
    if (built_ || !build) return;
    // Marked first: a build that throws is not tried again on every activation.
    built_ = true;
    build(gameObject());
}

}  // namespace content::arenas
