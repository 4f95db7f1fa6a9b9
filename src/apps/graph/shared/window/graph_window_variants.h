// The graph window as the Sequence and Statistics applications show it: the
// sequence graph window (variant 3000) and the statistics graph window
// (variant 3002). Each keeps the graph window's behaviour with its own menus,
// tool bar and commands; the statistics window also keeps a set of plot
// records that its redraws use in place of the statistics lists.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "apps/graph/shared/controller/grf_stat_data.h"
#include "apps/graph/shared/window/graph_window.h"

namespace tl {

class GuiChoiceButton;
class GuiIconButton;

class GraphWindowVariant3000 : public GraphWindow {
public:
    static constexpr std::int32_t kVariant = 3000;

    GraphWindowVariant3000(const GuiRect& rect, OsApplication* app);

    const GuiMenuEntry* MenuDescription() override;
    void BarsBuilt() override;
    void MarkActive() override;
    int RunCommand(int command, std::uint32_t value) override;

    GuiIconButton* ChoiceButton() const { return choice_; }

private:
    // The choice button shows the table kind of the "Sequence" record.
    void ShowSequenceChoice();

    GuiIconButton* choice_ = nullptr;  // the tool bar's
};

class GraphWindowVariant3002 : public GraphWindow {
public:
    static constexpr std::int32_t kVariant = 3002;

    GraphWindowVariant3002(const GuiRect& rect, OsApplication* app);

    const GuiMenuEntry* MenuDescription() override;
    void BarsBuilt() override;
    // The status bar's statistics form: the angle unit and the "Auto" state.
    GuiBottomBar* CreateBottomBar() override;
    void UpdateMenuStates() override;
    std::uint16_t Message(GuiMessage& message) override;
    int RunCommand(int command, std::uint32_t value) override;
    std::uint16_t FollowUp(std::uint16_t code) override;
    // Plotting records given with the command drops the kept set.
    int PlotStatRecords(int command, std::array<StatPlotData, 10>& records) override;

    // Command 3209: the set is kept, and drawn now and on every redraw
    // until another set or a plot of given records replaces it.
    int KeepAndPlot(std::unique_ptr<std::array<StatPlotData, 10>> set);
    bool HasKeptSet() const { return kept_ != nullptr; }
    GuiChoiceButton* ChoiceButton() const { return choice_; }

private:
    void UpdateStatusBar();
    // 3092, 3207, 3209 and the choices: the kept set, else the lists.
    int RedrawStatGraphs(int command);
    int RunCalculation(int command);
    int ClearAllStat();

    GuiChoiceButton* choice_ = nullptr;  // the tool bar's
    std::unique_ptr<std::array<StatPlotData, 10>> kept_;
};

// The window makers of both variants for the factory.
void GrfRegisterGraphWindowVariants();

}  // namespace tl
