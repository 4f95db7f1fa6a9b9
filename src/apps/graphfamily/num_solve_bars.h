// The NumSolve window's bars: the setup bar (angle unit, real or complex
// calculation, and the convergence tolerance) and the pictures of its four
// tool buttons (solve, graph, 3D graph, Main).
#pragma once

#include <cstdint>

#include "numbers/bcd_types.h"
#include "os/dialogs/setup/os_setup_bars.h"

namespace tl {

struct GuiBitmap;

class NumSolveSetupBar : public OsSetupBar {
public:
    static constexpr std::uint16_t kAngleField = 2;
    static constexpr std::uint16_t kComplexField = 3;
    static constexpr std::uint16_t kToleranceField = 4;

    NumSolveSetupBar();

    std::uint16_t Message(GuiMessage& message) override;
    void Refresh() override { Update(nullptr); }
    // The modes; the tolerance field only when a tolerance is given.
    void Update(const BcdReal* tolerance);
    // The text of a field ("" when the bar has none).
    const char* FieldText(std::uint16_t id) const;
};

// The 19 x 13 picture of a tool button (3009, 204, 207, 203); null for others.
const GuiBitmap* NumSolveToolPicture(std::uint16_t command);

}  // namespace tl
