// GrfSheetPanelT: the sheet panel of a graph editor, over the rows of its
// current sheet. It fills the page with rows (each under the last, gap
// pixels apart), stores them, moves the focus from row to row and names the
// tabs; what a sheet holds stays with the editor. A Row has kBoxHeight,
// FirstBox(), FocusBoxFrom(bool fromAbove), Commit(bool report) and Layout().
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "apps/graph/shared/editor/grf_editor_row.h"
#include "apps/graph/shared/editor/grf_sheet_tabs.h"
#include "apps/graph/shared/grf_window_commands.h"
#include "base/gui_rect.h"
#include "gui/gui_widget_paint.h"
#include "gui/gui_window.h"

namespace tl {

class MthEditor;
class MthLineField;

class GrfSheetPanelBase : public GrfSheetTabs {
public:
    using GrfSheetTabs::GrfSheetTabs;

protected:
    // Scrolls the row into view and puts the cursor at the start of its box
    // (at its end with SetCaretAtEnd).
    void FocusRowBox(GuiObject* row, MthLineField* box);
    // A box that the panel gives the focus gets its cursor after its text
    // (else at its start).
    void SetCaretAtEnd(bool atEnd) { caretAtEnd_ = atEnd; }
    // After the last row of a sheet: the application's active window.
    static void FocusActiveWindow();
    // Shows a filled page, the focus in the first row's box (null: none),
    // its cursor after its text with SetCaretAtEnd.
    void ShowFilled(MthLineField* firstBox);
    // Asks for a sheet name of at most max characters: false when cancelled.
    static bool AskSheetName(std::string& name, int max);
    // The busy indicator for a store of the rows.
    static void BeginBusy();
    // With report, a pressed break key is shown: true when it was.
    static bool BreakPolled(bool report);

private:
    void PlaceCaret(MthEditor& editor) const;
    bool caretAtEnd_ = false;
};

template <class Row>
class GrfSheetPanelT : public GrfSheetPanelBase {
public:
    const std::vector<Row*>& Rows() const { return rows_; }
    // Selects the sheet (0 when out of range) and fills it.
    void OpenSheet(int sheet) {
        this->SelectTab(sheet >= 0 && sheet < this->TabCount() ? sheet : 0);
        this->FillSheet();
    }

    // Commits the rows of the current sheet: true when one failed (with the
    // report flag the first failure or a break ends the pass).
    bool StoreAllRows(bool report) override {
        BeginBusy();
        return CommitRows(report, [](std::size_t) {});
    }

protected:
    GrfSheetPanelT(const GuiRect& rect, int sheets, int gap)
        : GrfSheetPanelBase(rect, sheets), gap_(gap) {}

    // A row's owner: keys move between rows, EXE goes on to the next row
    // (after the last, to the active window when windowAfterLast), and a row
    // that changes height lays the sheet out again.
    GrfRowOwner<Row> RowOwner(bool windowAfterLast) {
        GrfRowOwner<Row> owner;
        owner.move = [this](Row* row, bool down) { MoveFrom(row, down); };
        owner.exeDone = [this, windowAfterLast](Row* row) { FocusAfter(row, windowAfterLast); };
        owner.layout = [this] { LayoutRows(); };
        return owner;
    }

    void DestroyRows() {
        for (Row* row : rows_) delete row;
        rows_.clear();
    }
    void LayoutRows() { StackRows(rows_, gap_); }

    // Starts filling the current page: the rows go, the first top comes back.
    int BeginFill() {
        DestroyRows();
        fill_ = pages_[std::size_t(Sheet())]->Client();
        return fill_.top;
    }
    // A new row at top, made from the arguments after its rectangle; top
    // moves under it.
    template <class... Args>
    Row* AddRow(int& top, Args&&... args) {
        const GuiRect r(fill_.left, std::int16_t(top), std::int16_t(fill_.right - 12),
                        std::int16_t(top + Row::kBoxHeight - 1));
        auto* row = new Row(r, std::forward<Args>(args)...);
        pages_[std::size_t(Sheet())]->GuiObject::Add(row, false);
        rows_.push_back(row);
        top = row->Frame().bottom + gap_;
        return row;
    }
    void EndFill() { ShowFilled(rows_.empty() ? nullptr : rows_[0]->FirstBox()); }

    // Commits every row, after(i) following row i.
    template <class After>
    bool CommitRows(bool report, After after) {
        bool failed = false;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (BreakPolled(report)) return true;
            if (rows_[i]->Commit(report)) {
                failed = true;
                if (report) return true;
            }
            after(i);
        }
        return failed;
    }

    // The key moved the cursor up or down out of the row's boxes.
    void MoveFrom(Row* row, bool down) {
        const auto it = std::find(rows_.begin(), rows_.end(), row);
        if (it == rows_.end()) return;
        const std::size_t i = std::size_t(it - rows_.begin());
        if ((!down && i == 0) || (down && i + 1 >= rows_.size())) return;
        Row* next = rows_[down ? i + 1 : i - 1];
        FocusRowBox(next, next->FocusBoxFrom(down));
    }
    // EXE stored the row: the next row's first box, or after the last row
    // the active window when windowAfterLast.
    void FocusAfter(Row* row, bool windowAfterLast) {
        const auto it = std::find(rows_.begin(), rows_.end(), row);
        if (it == rows_.end()) return;
        if (it + 1 != rows_.end())
            FocusRowBox(*(it + 1), (*(it + 1))->FirstBox());
        else if (windowAfterLast)
            FocusActiveWindow();
    }

    // Names the tabs: the stored name of each sheet, else its default name.
    template <class Name, class DefaultName>
    void NameTabs(Name name, DefaultName defaultName) {
        for (int i = 0; i < TabCount(); ++i) {
            std::string text = name(i);
            if (text.empty()) text = defaultName(i);
            SetTabText(i, text.c_str());
        }
        LayoutTabs();
    }

    std::vector<Row*> rows_;

private:
    int gap_;
    GuiRect fill_{};
};

// Where a function editor keeps its sheet names.
struct GrfSheetNames {
    std::string (*name)(int sheet);
    std::string (*defaultName)(int sheet);
    int (*setName)(int sheet, const std::string& name);
    int maxLength;
};

// A sheet panel of function rows with named sheets and a type for new rows.
template <class Row>
class GrfNamedSheetsT : public GrfSheetPanelT<Row> {
public:
    // A type chosen: empty rows take it, and so do new rows.
    void ChooseType(int code) {
        type_ = code;
        for (Row* row : this->rows_) row->SetType(code);
        this->LayoutRows();
    }
    // The current sheet's name: the text (empty: the default name).
    void RenameCurrent(const std::string& name) {
        const int sheet = this->Sheet();
        names_.setName(sheet, name.empty() ? names_.defaultName(sheet) : name);
        SetTabTexts();
        if (this->IsShown()) GuiRepaint(this);
    }
    int SheetType() const { return type_; }

    // Deletes the rows of the current sheet and opens it again.
    virtual void ClearSheet() = 0;
    // Deletes every row and names every sheet by default.
    virtual void ClearAll() = 0;

    // The sheet commands every function editor carries out (default name,
    // rename, clear sheet once confirmed, refill, clear all): true when the
    // command was one of them.
    bool SheetCommand(int command) {
        switch (command) {
            case GrfSheetCommand::kDefaultName: RenameCurrent(""); return true;
            case GrfSheetTabs::kRenameCommand: Rename(); return true;
            case GrfSheetCommand::kClearSheetConfirmed: ClearSheet(); return true;
            case GrfSheetCommand::kRefill: this->FillSheet(); return true;
            case kGrfClearAll: ClearAll(); return true;
            default: return false;
        }
    }

protected:
    // The owner of a function row, empty rows taking the sheet's type.
    GrfRowOwner<Row> FunctionRowOwner() {
        GrfRowOwner<Row> owner = this->RowOwner(true);
        owner.sheetType = [this] { return type_; };
        return owner;
    }

    GrfNamedSheetsT(const GuiRect& rect, int sheets, const GrfSheetNames& names)
        : GrfSheetPanelT<Row>(rect, sheets, 2), names_(names) {}

    void SetTabTexts() { this->NameTabs(names_.name, names_.defaultName); }
    // Every sheet takes its default name again.
    void DefaultNames() {
        for (int i = 0; i < this->TabCount(); ++i) names_.setName(i, names_.defaultName(i));
        SetTabTexts();
    }
    // Deletes the current sheet's rows (numbered from 1, perSheet to a
    // sheet), fills it again and gives it its default name.
    void ClearCurrentSheet(int perSheet, void (*deleteRow)(int number)) {
        for (int i = 1; i <= perSheet; ++i) deleteRow(i + perSheet * this->Sheet());
        this->FillSheet();
        RenameCurrent("");
    }
    // Deletes rows 1 to count, gives every sheet its default name and
    // selects the first; the caller opens it.
    void ClearAllSheets(int count, void (*deleteRow)(int number)) {
        for (int n = 1; n <= count; ++n) deleteRow(n);
        DefaultNames();
        this->SelectTab(0);
    }
    // Asks for the current sheet's name.
    void Rename() {
        std::string name;
        if (this->AskSheetName(name, names_.maxLength)) RenameCurrent(name);
    }

    int type_ = 3123;

private:
    GrfSheetNames names_;
};

}  // namespace tl
