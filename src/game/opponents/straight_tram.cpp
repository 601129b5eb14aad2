/*
 * Writes a constant local rotation, so turns made elsewhere are discarded.
 */
#include "game/opponents/straight_tram.hpp"

#include "engine/core/transform.hpp"

namespace opponents {

void StraightTram::lateUpdate() { transform().setLocalEulerAngles({0, 90, 0}); }

}  // namespace opponents
