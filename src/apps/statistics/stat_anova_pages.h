// The ANOVA pages of the calculation wizard. They gather the samples
// themselves (up to six lists, or a table of factor levels) and hand the
// program command three lists of folder "library": AnovaA (factor A's level
// of each value), AnovaB (factor B's, two-way only) and AnovaD (the values).
#pragma once

#include <string>

#include "apps/statistics/stat_input_page.h"

namespace tl {

namespace StatAnovaCode {
constexpr int kNoList = 45;
constexpr int kGatherFailed = 53;
constexpr int kWrongKind = 32;
}  // namespace StatAnovaCode

// One-Way ANOVA: six list fields ("Off" for none), or six cell ranges.
class StatOneWayAnovaPage : public StatInputPage {
public:
    StatOneWayAnovaPage(const GuiRect& rect, bool cellMode);
    int Run(StatSetups& setups) override;
    // The list of sample i (0-5) for the distribution graph; false for none.
    bool SampleList(int i, std::string& folder, std::string& name) const;

private:
    int Gather();
};

// Two-Way ANOVA: first the table's dimensions, then a list (or a cell range)
// for each cell of the table.
class StatAnovaTablePage : public StatInputPage {
public:
    static constexpr int kMaxCells = 20;

    StatAnovaTablePage(const GuiRect& rect, bool cellMode);
    std::uint16_t Message(GuiMessage& message) override;
    std::string HelpText() const override;
    int Run(StatSetups& setups) override;
    bool HasSecondStage() const override { return true; }
    void EnterSecondStage() override;
    void LeaveSecondStage() override;
    void FillFromSelection() override {}

    int Stage() const { return stage_; }
    int LevelsA() const { return levelsA_; }
    int LevelsB() const { return levelsB_; }
    // The dimension buttons' id for a table.
    static std::uint16_t DimensionId(int a, int b) { return std::uint16_t(500 + 10 * a + b); }

private:
    void DeleteChildren();
    void BuildDimensionChoice();
    void BuildTable();
    int Gather();

    int stage_ = 0;
    int levelsA_ = 2;
    int levelsB_ = 2;
};

// Writes the level lists and the values: every element k of sample s goes
// in with its levels. 0 or 53.
struct StatAnovaSample {
    std::string folder;
    std::string name;
    int levelA = 0;
    int levelB = 0;
};
int StatGatherAnova(const std::vector<StatAnovaSample>& samples, bool twoWay);

}  // namespace tl
