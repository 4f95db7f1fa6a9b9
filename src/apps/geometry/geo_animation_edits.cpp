#include "apps/geometry/geo_animation_edits.h"

#include <cstdlib>
#include <string>

#include "algebra/kernel/cas_modes.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/geo_animation.h"
#include "base/scope_exit.h"
#include "base/setup_flags.h"

namespace tl {

MbString GeoApplyAnimationEdits(GeoAnimation& animation, const MbString& stepsText,
                                const std::vector<GeoAnimationRangeTexts>& ranges) {
    const long read = std::strtol(stepsText.Text() != nullptr ? stepsText.Text() : "", nullptr, 10);
    const auto steps = static_cast<std::int32_t>(read < -2147483647L ? -2147483647L : (read > 2147483647L ? 2147483647L : read));
    if (!animation.SetSteps(steps)) animation.MarkChanged();

    const int saved = CasGetAngleMode();
    const ScopeExit restore([saved] { CasSetAngleMode(saved); });
    CasSetAngleMode(OsGetFlag39Mode());
    const std::vector<GeoDependent53*> relations = animation.Relations();
    for (std::size_t i = 0; i < relations.size() && i < ranges.size(); ++i)
        if (relations[i]->SetRange(ranges[i].start, ranges[i].end) == 0) animation.MarkChanged();
    return MbString(std::to_string(steps).c_str());
}

}  // namespace tl
