// Cells to and from main-memory variables: the variable-name field of the
// Import and Export dialogs, the two dialogs, the exporter that stores a
// range as a list, a matrix or one expression, and the importer that writes
// a variable's value into cells from a start cell on.
#pragma once

#include <cstdint>
#include <string>

#include "apps/spreadsheet/sheet_range_dialogs.h"

namespace tl {

class SheetDocument;
class SheetGridView;

namespace SheetVarMsg {
constexpr int kVariableNotFound = 1620;
constexpr int kFolderNotFound = 1621;
constexpr int kCannotImportType = 1622;
constexpr int kCouldNotImport = 1623;
constexpr int kCouldNotExport = 1624;
constexpr int kExprNeedsOneCell = 1625;
constexpr int kAlreadyExists = 1626;
constexpr int kNotAllExported = 1627;
constexpr int kReservedListName = 1628;
constexpr int kNoDataToExport = 1629;
constexpr int kTooLargeToExport = 1630;
constexpr int kMatrixWithStrings = 2114;
constexpr int kOverwriteTitle = 144;
}  // namespace SheetVarMsg

// Export types, in the order of the dialog's list.
enum SheetExportType : int { kSheetExportList = 0, kSheetExportMatrix = 1, kSheetExportExpr = 2 };

// "list1" to "list6": the statistics list's number, else 0.
int SheetStatListNumber(const std::string& name);
// The stored name of a statistics list (two handheld bytes) in "system".
std::string SheetStatListVarName(int number);

class SheetVarNameField : public GuiRowField {
public:
    SheetVarNameField(int width, const char* text, std::uint16_t id, bool allowNew, int size = kSize);
    std::uint16_t Validate() override;
    // The parts of the text: before the first backslash the folder (else the
    // current folder), after it the name; a statistics list has no folder.
    void SplitText();
    const std::string& Name() const { return name_; }
    const std::string& Folder() const { return folder_; }
    std::string FullName() const { return folder_.empty() ? name_ : folder_ + "\\" + name_; }

private:
    std::string name_;
    std::string folder_;
    bool allowNew_;
};

class SheetExportDialog : public SheetRangeDialog {
public:
    explicit SheetExportDialog(const SheetRange& range);
    std::uint16_t CheckAll() override;
    SheetVarNameField* NameField() const { return name_; }
    SheetRangeField* RangeField() const { return range_; }
    GuiListBox* TypeList() const { return type_; }
    int Type() const;

private:
    SheetVarNameField* name_;
    GuiListBox* type_;
    SheetRangeField* range_;
};

class SheetImportDialog : public SheetRangeDialog {
public:
    static constexpr std::uint16_t kBrowseId = 2637;
    explicit SheetImportDialog(const SheetCellRef& cell);
    std::uint16_t Message(GuiMessage& message) override;
    // The Browse button sits among the rows, which keep its signal to
    // themselves: the dialog takes it from the loop.
    std::uint16_t ModalDispatch(GuiMessage& message) override;
    SheetVarNameField* NameField() const { return name_; }
    SheetCellField* CellField() const { return cell_; }

private:
    SheetVarNameField* name_;
    SheetCellField* cell_;
};

// 1 for OK with the answers written back.
int SheetRunExportDialog(SheetRange& range, std::string& folder, std::string& name, int& type);
int SheetRunImportDialog(SheetCellRef& cell, std::string& fullName);

class SheetListExporter {
public:
    SheetListExporter(const SheetRange& range, const std::string& folder, const std::string& name, int type)
        : range_(range), folder_(folder), name_(name), type_(type) {}
    // 0 nothing stored, 1 stored but not every cell had a value, 2 stored,
    // 3 too large, 4 a matrix would hold a string, 5 out of memory.
    int Run();

private:
    SheetRange range_;
    std::string folder_;
    std::string name_;
    int type_;
    int status_ = 2;
};

class SheetListImporter {
public:
    SheetListImporter(SheetDocument& document, const std::string& fullName, const SheetCellRef& start)
        : document_(document), fullName_(fullName), row_(start.AbsRow()), column_(start.AbsColumn()) {}
    // 0, a parse or error code, or a message id.
    int Run();
    // Borrowed value at a cell: 0, or an error code.
    int PutValue(const ExprNode* value, int row, int column);
    void PutList(const ExprNode* list, int row, int column);
    void PutCell(const ExprNode* value, int row, int column);
    // The start cell to the last row and column written.
    SheetRange Filled() const;

private:
    SheetDocument& document_;
    std::string fullName_;
    int row_;
    int column_;
    int lastRow_ = 0;
    int lastColumn_ = 0;
};

// The window's side: runs the dialog and the engine, shows their result.
void SheetExportCommand(SheetDocument& document, SheetGridView& grid);
void SheetImportCommand(SheetDocument& document, SheetGridView& grid);

}  // namespace tl
