// What the Edit Animations window does with its fields when it is left: the
// number of steps, then each animation's start and end texts.
#pragma once

#include <vector>

#include "base/mb_string.h"

namespace tl {

class GeoAnimation;

struct GeoAnimationRangeTexts {
    MbString start;
    MbString end;
};

// The steps text read as a decimal integer, kept when it lies in 2 to 100;
// the ranges go, in list order, to the animated relations, evaluated in the
// Geometry angle unit. Anything refused marks the animation changed, so that
// the window shows the stored values again. Answers the steps as read, in
// decimal, for the field.
MbString GeoApplyAnimationEdits(GeoAnimation& animation, const MbString& stepsText,
                                const std::vector<GeoAnimationRangeTexts>& ranges);

}  // namespace tl
