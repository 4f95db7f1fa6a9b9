// The Conics application's graph window (variant 3001 of the graph window;
// requests 222, 3001 and 3098): draws the equation of ConicsEq as conic
// items of its controller, and offers the graph window's zoom, trace,
// sketch and picture commands with a conics G-Solve menu whose commands
// analyse the drawn conic (mode 8, left and right stepping through several
// results).
#pragma once

#include <cstdint>
#include <string>

#include "apps/graph/shared/window/graph_window.h"
#include "apps/graphfamily/conics_analysis.h"
#include "numbers/bcd_types.h"

namespace tl {

class GraphController;

// The conics G-Solve mode of the window.
inline constexpr int kConicsSolveMode = 8;

// Plots ConicsEq: every item removed, then the conic's items made and all
// plotted. 0, or 1 after the error box (49 no equation, 2 a kind below 2 or
// a text that does not convert, or the algebra's code).
int ConicsPlotEquation(GraphController& controller);

// The kind of the first conic item (flags bit 0x1000), 0 when none.
int ConicsFirstKind(const GraphController& controller);

class ConicsGraphWindow : public GraphWindow {
public:
    static constexpr std::int32_t kVariant = 3001;

    ConicsGraphWindow(const GuiRect& rect, OsApplication* app);

    const GuiMenuEntry* MenuDescription() override;
    void BarsBuilt() override;
    void UpdateMenuStates() override;
    std::uint16_t Message(GuiMessage& message) override;
    int RunCommand(int command, std::uint32_t value) override;
    std::uint16_t GraphSubViewMessage(GuiMessage& message) override;

    // A G-Solve command (no key), or a key in mode 8 (command 0): 0 done,
    // 1 the conic could not be read (error shown), 2 end the mode.
    int SolveConics(int command, int key);

    int SolveCount() const { return count_; }
    int SolveIndex() const { return index_; }
    // The text line of the last line result.
    const std::string& LineText() const { return lineText_; }

private:
    int Compute(bool fromCommand);
    int SolveByAlgebra(int command, bool fromCommand, std::string& x, std::string& y);
    int Finish(int command, const std::string& x, const std::string& y, bool fromCommand);
    void DrawLines();
    void DrawRectangle(const ConicsAnswer& answer, int kind);
    std::uint16_t KeyInMode(GuiMessage& message);
    std::uint16_t Drop();

    int command_ = 0;
    int count_ = 0;
    int index_ = 0;
    int item_ = 0;
    BcdReal pointX_{};
    BcdReal pointY_{};
    std::string lineText_;
};

}  // namespace tl
