#pragma once
// The physics layer of the props' and shooting zones' trigger volumes, so
// that volumes which can never matter to each other (a soldier's detection
// sphere and a pole) can be kept from being tested every step.
namespace content::props {

inline constexpr int kPropTriggerLayer = 10;

}  // namespace content::props
