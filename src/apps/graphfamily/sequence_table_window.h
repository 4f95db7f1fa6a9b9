// SequenceTableWindow (window type 3003, also requests 3104-3108): the
// table of the Sequence application. For n from SqStart to SqEnd it lists
// the terms of the selected sequences a, b and c of the current type, with
// their running sums and one of the derived columns, from the matrix
// "SqResult".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apps/graph/shared/table/table_window.h"
#include "os/os_window_command.h"
#include "os/os_window_factory.h"

namespace tl {

class SequenceTableWindow : public TableWindow {
public:
    static constexpr std::uint16_t kWindowType = 3003;
    static constexpr std::uint16_t kRegenerate = 3115;
    static constexpr std::uint16_t kFirstDerivedRequest = OsWindowRequestNumber::kSequenceDerivedFirst;
    static constexpr std::uint16_t kLastDerivedRequest = OsWindowRequestNumber::kSequenceDerivedLast;
    // Item kinds: one-step recursion, two-step recursion, explicit.
    static constexpr int kKindOneStep = 9;
    static constexpr int kKindTwoStep = 10;
    static constexpr int kKindExplicit = 11;

    SequenceTableWindow(const GuiRect& rect, OsApplication* app);

    std::uint16_t Message(GuiMessage& message) override;
    int LoadItems() override;
    int Generate() override;
    int ColumnToItem(int column) const override;
    int ItemToColumn(int item) const override;
    std::string ColumnLabel(int column) const override;
    void ShowColumnFormula(int column) override;
    std::vector<std::uint16_t> ToolCommands() const override {
        return {3111, 3112, 3189, 210, OsSettingsCommand::kViewWindow, 3006, 216};
    }
    // The tool bar: the sequence graphs' own pictures, the rest the tables'.
    void BarsBuilt() override;

    int Derived() const { return derived_; }
    void SetDerived(int derived) { derived_ = derived; }
    // Loads the items and generates the table; errors are shown. 0 on
    // success, else the code shown.
    int Regenerate();

private:
    int GroupWidth() const;

    int derived_ = 0;
};

}  // namespace tl
