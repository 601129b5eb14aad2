#pragma once
// What a child tells the layout group that places it: its preferred and
// flexible size on each axis, or that the group should leave it alone.
// Values below 0 mean "not set".
#include "engine/core/component.hpp"

namespace engine {

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;   // the group skips it (a badge over a card, say)
    float preferredWidth = -1;   // canvas units
    float preferredHeight = -1;
    // Share of the space left over on a controlled axis (relative weights).
    float flexibleWidth = -1;
    float flexibleHeight = -1;
};

// Sizes its own RectTransform to the preferred size of the layout group on
// the same object (padding, children and spacing), e.g. a scroll view's
// content that grows with its list. The group applies it before it lays out.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace engine
