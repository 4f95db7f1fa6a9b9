// Commands that change the contents of a range: clearing, filling with
// copies of one cell, and filling from the elements of a list.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"
#include "apps/spreadsheet/sheet_command.h"

namespace tl {

class ClearContentsCommand : public SheetCommand {
public:
    explicit ClearContentsCommand(SheetDocument& document) : SheetCommand(document) { create_ = false; }
    void Run(const SheetRange& range) override { RunCells(range); }
    void ActOnCell(SheetCellHandle& cell) override;
    bool Changed() const { return changed_; }

private:
    bool changed_ = false;
};

// Each cell of the range becomes a copy of the source whose relative
// references moved by the distance from the source's position.
class FillCopyCommand : public SheetCommand {
public:
    FillCopyCommand(SheetDocument& document, std::uint32_t sourcePosition, const SheetCell* source, bool share);
    void Run(const SheetRange& range) override { RunCells(range); }
    void ActOnCell(SheetCellHandle& cell) override;

private:
    std::uint32_t sourcePosition_;
    SheetCellHandle source_;
};

// The cells take the list's elements in walk order (down the first column,
// then down the next); the walk stops when they are used up.
class FillListCommand : public SheetCommand {
public:
    // The list is copied (a tree that is no list fills nothing).
    FillListCommand(SheetDocument& document, std::uint32_t startPosition, const ExprNode* list);
    ~FillListCommand() override;
    void Run(const SheetRange& range) override { RunCells(range); }
    void ActOnCell(SheetCellHandle& cell) override;

private:
    ExprNode* list_ = nullptr;
    int count_ = 0;
    int used_ = 0;
};

}  // namespace tl
