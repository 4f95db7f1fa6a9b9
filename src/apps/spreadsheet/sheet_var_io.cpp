#include "apps/spreadsheet/sheet_var_io.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/text/cas_app_parse_services.h"
#include "algebra/text/cas_app_tree_services.h"
#include "algebra/text/cas_stored_services.h"
#include "algebra/text/txt_stored_expr.h"
#include "algebra/text/txt_tree_copy.h"
#include "apps/spreadsheet/sheet_calc.h"
#include "apps/spreadsheet/sheet_cell.h"
#include "apps/spreadsheet/sheet_bounds_commands.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_eval.h"
#include "apps/spreadsheet/sheet_formula.h"
#include "apps/spreadsheet/sheet_grid_view.h"
#include "apps/spreadsheet/sheet_parse.h"
#include "base/base_state.h"
#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "gui/gui_list_box.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_button.h"
#include "os/os_application.h"
#include "os/os_boxes.h"
#include "os/os_messages.h"
#include "os/os_window_registry.h"

namespace tl {

namespace {

constexpr int kExportTitle = 1615, kImportTitle = 1613, kVariablePrompt = 1614, kTypePrompt = 1616;
constexpr int kCellPromptId = 117, kRangePromptText = 1437;
constexpr int kExprTypeText = 1617, kListTypeText = 1618, kMatrixTypeText = 1619;
constexpr std::size_t kMaxExportBytes = 15360;
constexpr int kReservedName = 35;
constexpr std::uint16_t kManagerClosed = 1000;
constexpr std::uint8_t kImportableTypes[] = {1, 2, 3, 4, 5, 6, 10, 12, 18};

std::uint16_t RefuseVar(int messageId) {
    GuiRowErrorBox(OsMessageText(messageId));
    return GuiRowCheck::kShown;
}

bool VarAskOverwrite(int titleId, int textId) {
    const auto ask = BaseGlobals().os.confirmBox;
    return ask && ask(OsMessageText(titleId), OsMessageText(textId)) == GuiButtonId::kOk;
}

// A name that could reach outside its folder (or the folder outside the
// memory) is no variable name, whatever the name check says.
bool VarIsPathLike(const std::string& part) {
    return part.find('/') != std::string::npos || part.find('\\') != std::string::npos ||
           part.find("..") != std::string::npos;
}

// The name check with its box, paths refused first.
bool VarNameRefused(const std::string& part) {
    if (VarIsPathLike(part)) {
        // A separator can never pass the name check: let it say so.
        const std::string shown = part;
        if (OsCheckVarNameBox(shown.c_str()) == 0) GuiRowErrorBox(OsMessageText(SheetVarMsg::kVariableNotFound));
        return true;
    }
    return OsCheckVarNameBox(part.c_str()) != 0;
}

// The stored form of a C-heap tree (C heap); null on failure.
std::uint8_t* VarStoredCopy(const ExprNode* tree, std::size_t* size) {
    std::uint8_t* block = nullptr;
    const int raised = CasWithErrorLevel([&] {
        ExprNode* t = CasCopyTree(tree);
        const std::size_t n = CasStoredSize(t);
        if (size) *size = n;
        if (n == 0) {
            CasFreeTree(t);
            return;
        }
        block = static_cast<std::uint8_t*>(std::malloc(n));
        if (block && !CasWriteStoredExpr(&t, block, n)) {
            std::free(block);
            block = nullptr;
        }
        CasFreeTree(t);
    });
    if (raised != 0 && block) {
        std::free(block);
        block = nullptr;
    }
    return block;
}

void VarEachArg(const ExprNode* n, const std::function<void(const ExprNode*)>& f) {
    if (!n || !CasHasArgs(n)) return;
    f(n->args.first);
    for (const ArgCell* c = n->args.rest; c; c = c->next) f(c->node);
}

// A string's text with its backslash escapes taken out.
std::string VarUnescaped(const char* text) {
    std::string out;
    for (const char* p = text ? text : ""; *p; ++p) {
        if (*p == '\\' && p[1]) ++p;
        out += *p;
    }
    return out;
}

}  // namespace

int SheetStatListNumber(const std::string& name) {
    if (name.size() != 5 || name.compare(0, 4, "list") != 0) return 0;
    return name[4] >= '1' && name[4] <= '6' ? name[4] - '0' : 0;
}

std::string SheetStatListVarName(int number) {
    return std::string{'\xE4', char(0x5C + number)};
}

// ---- the name field ---------------------------------------------------------

SheetVarNameField::SheetVarNameField(int width, const char* text, std::uint16_t id, bool allowNew, int size)
    : GuiRowField(width, text, id, kStyle, size), allowNew_(allowNew) {}

void SheetVarNameField::SplitText() {
    const std::string text = Text() ? Text() : "";
    const std::size_t slash = text.find('\\');
    if (slash != std::string::npos) {
        folder_ = text.substr(0, slash);
        name_ = text.substr(slash + 1);
    } else {
        char current[9] = {};
        McsGetCurrentFolder(current, nullptr, nullptr);
        folder_ = current;
        name_ = text;
    }
    if (SheetStatListNumber(name_)) folder_.clear();
}

std::uint16_t SheetVarNameField::Validate() {
    if (const std::uint16_t empty = CheckEmpty()) return empty;
    SplitText();
    if (SheetStatListNumber(name_)) return GuiRowCheck::kPassed;
    if (!allowNew_ && !VarIsPathLike(name_)) {
        char buffer[256] = {};
        std::strncpy(buffer, name_.c_str(), sizeof buffer - 1);
        if (OsCheckVarName(buffer) == kReservedName && !OsVarExists("", name_.c_str())) {
            folder_.clear();
            return GuiRowCheck::kPassed;
        }
    }
    if (VarNameRefused(name_)) return GuiRowCheck::kShown;
    if (!folder_.empty() && VarNameRefused(folder_)) return GuiRowCheck::kShown;
    if (McsFindFolder(folder_.c_str(), nullptr, nullptr) != 0) return RefuseVar(SheetVarMsg::kFolderNotFound);
    if (allowNew_) return GuiRowCheck::kPassed;
    std::uint8_t type = 0;
    if (McsFindVar(folder_.c_str(), name_.c_str(), &type, nullptr, nullptr, nullptr) != 0)
        return RefuseVar(SheetVarMsg::kVariableNotFound);
    const std::uint8_t plain = std::uint8_t(type & 0x3F);
    if (std::find(std::begin(kImportableTypes), std::end(kImportableTypes), plain) == std::end(kImportableTypes))
        return RefuseVar(SheetVarMsg::kCannotImportType);
    return GuiRowCheck::kPassed;
}

// ---- Export -----------------------------------------------------------------

SheetExportDialog::SheetExportDialog(const SheetRange& range) : SheetRangeDialog(kExportTitle, 1) {
    name_ = new SheetVarNameField(90, "", 0, true);
    type_ = SheetDialogList(90, 1, 0);
    SheetDialogListAdd(type_, OsMessageText(kListTypeText), 1);
    SheetDialogListAdd(type_, OsMessageText(kMatrixTypeText), 2);
    SheetDialogListAdd(type_, OsMessageText(kExprTypeText), 3);
    const bool oneCell = range.RowCount() == 1 && range.ColumnCount() == 1;
    type_->SelectByIndex(oneCell ? kSheetExportExpr : kSheetExportList);
    range_ = new SheetRangeField(90, range, 0, false);
    Rows()->AddRowById(kVariablePrompt, name_, 0);
    Rows()->AddRowById(kTypePrompt, type_, 0);
    Rows()->AddRowById(kRangePromptText, range_, 0);
    Rows()->AttachWithButtonsFocus();
}

int SheetExportDialog::Type() const {
    return SheetDialogListIndex(type_);
}

std::uint16_t SheetExportDialog::CheckAll() {
    const bool statList = SheetStatListNumber(name_->Name()) != 0;
    if (statList && Type() != kSheetExportList) return RefuseVar(SheetVarMsg::kReservedListName);
    SheetRange range = range_->Range();
    range.Normalise();
    if (Type() == kSheetExportExpr && (range.RowCount() > 1 || range.ColumnCount() > 1))
        return RefuseVar(SheetVarMsg::kExprNeedsOneCell);
    const bool exists = statList || OsVarExists(name_->Folder().c_str(), name_->Name().c_str());
    if (exists && !VarAskOverwrite(SheetVarMsg::kOverwriteTitle, SheetVarMsg::kAlreadyExists)) return GuiRowCheck::kShown;
    return 0;
}

int SheetRunExportDialog(SheetRange& range, std::string& folder, std::string& name, int& type) {
    return SheetRunDialogWith(new SheetExportDialog(range), [&](SheetExportDialog& d) {
        folder = d.NameField()->Folder();
        name = d.NameField()->Name();
        range = d.RangeField()->Range();
        type = d.Type();
    });
}

int SheetListExporter::Run() {
    ExprNode* parsed = nullptr;
    std::int32_t position = 0;
    const int parse = SheetParseCellText(range_.ToText().c_str(), &position, &parsed);
    if (parse != 0 || !parsed || parsed->kind == kExprError) {
        if (parsed) CasFreeTreeWith(parsed, std::free);
        return 0;
    }
    ExprNode* value = nullptr;
    int missing = 0;
    const int raised = CasWithErrorLevel([&] {
        // The export type is the conversion mode; the tree is converted as the
        // one argument of a holder.
        ExprNode* copy = CasCopyTree(parsed);
        ExprNode* holder = CasNewNode1Raw(kExprList, copy);
        std::vector<int> missed;
        SheetConvertArguments(holder, {type_}, &missed);
        if (!missed.empty()) missing = missed.front();
        value = CasCopyTreeWith(holder->args.first, std::malloc, std::free);
        CasFreeTree(holder);
    });
    CasFreeTreeWith(parsed, std::free);
    if (raised != 0 || !value) {
        if (value) CasFreeTreeWith(value, std::free);
        return 0;
    }
    if (missing == 1) status_ = 1;
    if (missing == 4) status_ = 4;
    std::size_t size = 0;
    std::uint8_t* stored = VarStoredCopy(value, &size);
    std::uint32_t total = 0, used = 0, available = 0;
    McsGetMemoryStatus(&total, &used, &available);
    int result = status_;
    if (size >= available) result = 5;
    else if (size < 1 || size > kMaxExportBytes || !stored) result = 3;
    else if (status_ != 4) {
        std::string folder = folder_, name = name_;
        if (const int list = SheetStatListNumber(name_)) {
            folder = "system";
            name = SheetStatListVarName(list);
        }
        int code = 0;
        switch (value->kind) {
            case kExprList: code = CasStoredToListVarSafe(folder.c_str(), name.c_str(), stored, 0); break;
            case kExprMatrix: code = CasStoredToMatrixVarSafe(folder.c_str(), name.c_str(), stored, 0); break;
            case 0:
            case kExprName:
            case kExprError: code = -1; break;
            default: code = SheetStoreTreeAs(value, folder.c_str(), name.c_str()); break;
        }
        if (code != 0) result = 0;
    }
    std::free(stored);
    CasFreeTreeWith(value, std::free);
    return result;
}

// ---- Import -----------------------------------------------------------------

SheetImportDialog::SheetImportDialog(const SheetCellRef& cell) : SheetRangeDialog(kImportTitle, 1) {
    name_ = new SheetVarNameField(70, "", 0, false, 17);
    cell_ = new SheetCellField(90, cell, 0);
    Rows()->AddRowById(kVariablePrompt, name_, 0);
    Rows()->AddRowById(kCellPromptId, cell_, 0);
    Rows()->Attach();
    // Placed before the rows fit their content, so that the dialog is wide
    // enough to show it.
    const GuiRect r = Rows()->Frame();
    auto* browse = new GuiTextButton(GuiRect(std::int16_t(r.left + 128), std::int16_t(r.top + 3),
                                             std::int16_t(r.left + 143), std::int16_t(r.top + 15)),
                                     "...", kBrowseId, GuiButtonStyle::kEnabled);
    Rows()->GuiObject::AddToEnd(browse, false);
    Rows()->FitToContent(true);
    Rows()->AddOkCancel();
}

std::uint16_t SheetImportDialog::Message(GuiMessage& message) {
    if (message.type == GuiSignalType(kBrowseId, 8)) {
        const std::string kept = name_->Text() ? name_->Text() : "";
        name_->SetText("");
        const auto& make = OsWindows().variableManager;
        GuiWindow* manager = make ? make() : nullptr;
        // A variable picked in the manager has put its name into the field;
        // closing the manager puts the old text back.
        const std::uint16_t result = manager ? manager->RunModal() : 0;
        if (manager == nullptr || result == kManagerClosed) name_->SetText(kept.c_str());
        if (IsShown()) name_->Draw();
        return 0;
    }
    return SheetRangeDialog::Message(message);
}

std::uint16_t SheetImportDialog::ModalDispatch(GuiMessage& message) {
    if (message.type == GuiSignalType(kBrowseId, 8)) return Message(message);
    return SheetRangeDialog::ModalDispatch(message);
}

int SheetRunImportDialog(SheetCellRef& cell, std::string& fullName) {
    return SheetRunDialogWith(new SheetImportDialog(cell), [&](SheetImportDialog& d) {
        cell = d.CellField()->Cell();
        fullName = d.NameField()->FullName();
    });
}

int SheetListImporter::Run() {
    std::int32_t code = 0, position = 0;
    ExprNode* parsed = CasParseCStr(fullName_.c_str(), &code, &position);
    if (code != 0) {
        if (parsed) CasFreeTreeWith(parsed, std::free);
        return code;
    }
    ExprNode* value = parsed ? CasEvaluateCopy(parsed, std::malloc, std::free) : nullptr;
    if (parsed) CasFreeTreeWith(parsed, std::free);
    if (!value) return SheetVarMsg::kCouldNotImport;
    const int result = PutValue(value, row_, column_);
    CasFreeTreeWith(value, std::free);
    return result;
}

int SheetListImporter::PutValue(const ExprNode* value, int row, int column) {
    if (!value) return SheetVarMsg::kCouldNotImport;
    if (value->kind == kExprError) return CasErrorCodeOf(value);
    if (value->kind == kExprUndefined) return 201;
    if (value->kind == kExprList) {
        PutList(value, row, column);
    } else if (value->kind == kExprMatrix) {
        int i = 0;
        VarEachArg(value, [&](const ExprNode* r) {
            int j = 0;
            VarEachArg(r, [&](const ExprNode* e) { PutCell(e, row + i, column + j++); });
            ++i;
        });
    } else {
        PutCell(value, row, column);
    }
    document_.SetNeedsRecalc(true);
    return 0;
}

void SheetListImporter::PutList(const ExprNode* list, int row, int column) {
    if (!list || list->kind != kExprList) return;
    bool stopped = false;
    VarEachArg(list, [&](const ExprNode* e) {
        if (stopped) return;
        if (row > kSheetRows || column > kSheetColumns) {
            document_.SetPendingMessage(kSheetMsgDataOutsideRange);
            stopped = true;
            return;
        }
        PutCell(e, row++, column);
    });
}

void SheetListImporter::PutCell(const ExprNode* value, int row, int column) {
    lastRow_ = std::max(lastRow_, row);
    lastColumn_ = std::max(lastColumn_, column);
    if (value && value->kind == kExprMatrix && CasHasArgs(value) && !value->args.rest) {
        const ExprNode* only = value->args.first;
        if (only && only->kind == kExprMatrix && CasHasArgs(only) && !only->args.rest) value = only->args.first;
    }
    if (!value) return;
    if (value->kind == kExprUndefined) {
        document_.SetCellText("", row, column, 1);
        return;
    }
    if (value->kind == kExprString) {
        document_.SetCellText(VarUnescaped(value->text), row, column, 1);
        return;
    }
    ExprNode* copy = CasCopyTreeWith(value, std::malloc, std::free);
    if (!copy) return;
    copy->flags &= static_cast<std::uint8_t>(~kSheetFlagFormula);
    std::string text;
    SheetTreeToText(copy, &text, true);
    const bool formula = SheetHasReferenceOrCall(copy);
    CasFreeTreeWith(copy, std::free);
    document_.SetCellText(text, row, column, formula ? 2 : 0);
}

SheetRange SheetListImporter::Filled() const {
    return SheetRange::Make(row_, column_, std::min(std::max(lastRow_, row_), kSheetRows),
                            std::min(std::max(lastColumn_, column_), kSheetColumns));
}

// ---- the window's side ------------------------------------------------------

void SheetExportCommand(SheetDocument& document, SheetGridView& grid) {
    SheetRange range = grid.SelectedRange();
    std::string folder, name;
    int type = 0;
    if (!SheetRunExportDialog(range, folder, name, type)) return;
    SheetRange used = range;
    if (SheetFindUsedBounds(document, used)) {
        // Nothing is stored for a range without data.
        document.SetPendingMessage(SheetVarMsg::kNoDataToExport);
        document.AnnounceChange();
        return;
    }
    SheetDocument* before = SheetCurrentSheet();
    SheetSetCurrentSheet(&document);
    if (document.NeedsRecalc()) SheetRecalcAll(&document);
    SheetListExporter exporter(range, folder, name, type);
    const int result = exporter.Run();
    SheetSetCurrentSheet(before);
    switch (result) {
        case 1:
            document.SetPendingMessage(SheetVarMsg::kNotAllExported);
            [[fallthrough]];
        case 2:
            grid.SelectRangeAndShow(range);
            document.AnnounceChange();
            return;
        case 3: GuiRowErrorBox(OsMessageText(SheetVarMsg::kTooLargeToExport)); return;
        case 4: GuiRowErrorBox(OsMessageText(SheetVarMsg::kMatrixWithStrings)); return;
        case 5: OsPostAppReset(0); return;
        case 0: GuiRowErrorBox(OsMessageText(SheetVarMsg::kCouldNotExport)); return;
        default: return;
    }
}

void SheetImportCommand(SheetDocument& document, SheetGridView& grid) {
    SheetCellRef cell = grid.CurrentCell();
    std::string fullName;
    if (!SheetRunImportDialog(cell, fullName)) return;
    if (!document.TakeUndoSnapshot()) return;
    SheetListImporter importer(document, fullName, cell);
    const int result = importer.Run();
    if (result != 0) {
        SheetShowCellError(result);
        return;
    }
    grid.SelectRangeAndShow(importer.Filled());
    grid.Refresh();
    document.AnnounceChange();
}

}  // namespace tl
