// FunctionTableWindow (window type 205): the table of Graph & Table. It
// tabulates the selected functions of the graph editor's current sheet over
// the range FStart to FEnd by FStep, or over the values of a list, with
// optional derivative columns, into the matrix "FResult"; its rows follow
// the graph window's trace and take points from it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "apps/graph/shared/table/table_window.h"
#include "os/os_window_command.h"

namespace tl {

class FunctionTableWindow : public TableWindow {
public:
    static constexpr std::uint16_t kWindowType = 205;
    // The range variables of folder "system".
    static constexpr std::uint16_t kStartCode = 0xE42C;
    static constexpr std::uint16_t kEndCode = 0xE42D;
    static constexpr std::uint16_t kStepCode = 0xE42E;

    FunctionTableWindow(const GuiRect& rect, OsApplication* app);

    std::uint16_t Message(GuiMessage& message) override;
    int LoadItems() override;
    int Generate() override;
    std::uint16_t HandleKey(GuiMessage& message) override;
    std::vector<std::uint16_t> ToolCommands() const override {
        return {3109, 3110, 208, OsSettingsCommand::kViewWindow, 3005};
    }
    const GuiMenuEntry* MenuDescription() override;

    // One table line (row from 1) at the argument: 0, or the evaluation's
    // code after the table was deleted.
    int TableComputeRow(const BcdReal& x, int row);
    // The values of a line at the argument, column 0 first, without writing
    // anything: 0 or the code of the first evaluation that failed.
    int ComputeRowValues(const BcdReal& x, std::vector<BcdReal>& out);
    // The cursor column into the existing list: 0, or 1 after a break or a
    // failure that was shown.
    int TableColumnToList(const char* folder, const char* name);

protected:
    // The summary table builds on the function table without its start-up.
    struct NoStart {};
    FunctionTableWindow(const GuiRect& rect, OsApplication* app, std::uint32_t type, NoStart);
    // Generate command 3102: 0, or 1 after the failure was shown.
    std::uint16_t RunGenerate();
    int WriteRow(int row, const std::vector<BcdReal>& values);
    // The columns of the current items with the current derivative flag.
    int ItemColumns() const;
    std::uint16_t RowCommand(int command);
    std::uint16_t StoreColumn();
    std::uint16_t TakePoint(GuiMessage& message);
    std::uint16_t TakeDrop();
    std::uint16_t EnterValue(std::uint16_t key);
    bool IsResultTable() const;
    // The derivative formulas of an item, made by the algebra once per
    // item: the derivative of the formula (xt for a parametric item) and of
    // the second formula (yt), in the item's variable. Null where the
    // algebra leaves it unevaluated: the item's own numeric slope stands in.
    struct Derivatives {
        const GraphItem* item = nullptr;
        std::unique_ptr<GraphItem> first;
        std::unique_ptr<GraphItem> second;
    };
    Derivatives& DerivativesOf(GraphItem& item, std::size_t index);
    std::vector<Derivatives> derivativeForms_;
    // 1 for the messages this table handled (the answer in result).
    bool OwnMessage(GuiMessage& message, std::uint16_t& result);
};

// The item flags the table gives the rows of each relation (set-up flag 31:
// 0 y=, 1 parametric, 2 r=, 3 x=).
std::uint32_t GrfTableRelationFlags(int relation);

}  // namespace tl
