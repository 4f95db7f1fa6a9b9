#include "apps/main/main_row_window.h"

#include <algorithm>

#include "gui/gui_message.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "mathdisplay/mth_edit_box.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_line_field.h"
#include "mathdisplay/mth_scroll_view.h"
#include "os/os_unavailable_box.h"

namespace tl {

namespace {

// The height a new row starts with; it follows its editor at once.
constexpr int kNewRowHeight = 12;

}  // namespace

MainRowWindow::MainRowWindow(const GuiRect& rect, OsApplication* app, uint8_t type, uint16_t rowId,
                             const char* folder, const char* name)
    : OsAppView(rect, nullptr, nullptr, app),
      folder_(folder ? folder : ""),
      name_(name ? name : ""),
      rowId_(rowId) {
    type_ = type;
    SetScrollMode(GuiScrollMode::kAutoVertical);
}

MainRowWindow::~MainRowWindow() = default;

MthLineField* MainRowWindow::Row(int row) const {
    return row >= 0 && row < RowCount() ? rows_[std::size_t(row)] : nullptr;
}

int MainRowWindow::RowOf(const GuiObject* object) const {
    for (const GuiObject* o = object; o != nullptr && o != this; o = o->Parent()) {
        const auto it = std::find(rows_.begin(), rows_.end(), o);
        if (it != rows_.end()) return static_cast<int>(it - rows_.begin());
    }
    return -1;
}

int MainRowWindow::FocusedRow() const {
    if (GuiPresentationManager* pm = GuiGetPresentationManager()) {
        const int row = RowOf(pm->KeyOwner());
        if (row >= 0) return row;
    }
    return RowOf(FocusChild());
}

int MainRowWindow::NewRowTop(int gap) const {
    return rows_.empty() ? Client().top : rows_.back()->Frame().bottom + 1 + gap;
}

void MainRowWindow::AddRow(MthLineField* row) {
    rows_.push_back(row);
    // Added without taking the focus: FocusRow decides where it goes.
    GuiObject::Add(row, false);
}

int MainRowWindow::AppendRow() {
    const GuiRect& c = Client();
    const int top = NewRowTop(kRowGap);
    AddRow(new MthLineField(
        GuiPoint{c.left, GuiClamp16(top)}, GuiPoint{c.right, GuiClamp16(top + kNewRowHeight)},
        MthAlign::kLeft, rowId_, 0, false, kMthFieldBoxLimit, kMthFieldTextLimit));
    Relayout();
    return RowCount() - 1;
}

bool MainRowWindow::DeleteRow(int row) {
    MthLineField* field = Row(row);
    if (field == nullptr) return false;
    rows_.erase(rows_.begin() + row);
    if (FocusChild() == field) SetFocusChild(nullptr);
    if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->ForgetObject(field);
    Remove(field, false);
    delete field;
    Relayout();
    return true;
}

void MainRowWindow::DeleteRows() {
    std::vector<MthLineField*> rows;
    rows.swap(rows_);
    SetFocusChild(nullptr);
    for (MthLineField* row : rows) {
        if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->ForgetObject(row);
        Remove(row, false);
        delete row;
    }
}

void MainRowWindow::Relayout() {
    for (int pass = 0; pass < 2; ++pass) {
        const GuiRect c = Client();
        // The first row keeps its place, which carries the scroll position.
        int y = rows_.empty() ? c.top : rows_.front()->Frame().top;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            MthLineField* row = rows_[i];
            const GuiRect& f = row->Frame();
            if (i > 0) y += GapBefore(int(i));
            const GuiRect placed(c.left, GuiClamp16(y), c.right, GuiClamp16(y + f.bottom - f.top));
            if (!(placed == f)) row->Resize(placed);
            y = row->Frame().bottom + 1;
        }
        // A scroll bar that came or went changes the width: once more.
        if (!CheckScrollBars()) break;
    }
    if (IsShown()) {
        InvalidateClient();
        Draw();
    }
}

void MainRowWindow::ShowRow(int row) {
    if (MthLineField* field = Row(row)) ScrollIntoView(field->Frame());
}

bool MainRowWindow::FocusRow(int row) {
    MthLineField* field = Row(row);
    if (field == nullptr) return false;
    SetFocusChild(field);
    ShowRow(row);
    // Straight to the row's editor: a row that holds the focus already would
    // not hand it on again.
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (pm != nullptr && IsShown()) pm->MoveFocusTo(field->GetEditor());
    return true;
}

bool MainRowWindow::RowNotice(const GuiMessage& message) {
    switch (message.type) {
        case MthEditorMsg::kResized:
            if (RowOf(message.source) < 0) return false;
            Relayout();
            return true;
        case MthEditorMsg::kCursorMoved:
        case MthEditorMsg::kSelectionChanged:
            if (const int row = RowOf(message.source); row >= 0) {
                ShowRow(row);
                return true;
            }
            return false;
        default:
            return false;
    }
}

uint16_t MainRowWindow::HandleMessage(GuiMessage& message) {
    uint16_t id = 0;
    uint16_t n = 0;
    if (GuiDecodeSignal(message.type, &id, &n) && n == 8 && id == rowId_ &&
        RowOf(message.source) >= 0) {
        // Nothing here knows how to answer a row: no verdict, no value.
        OsShowUnavailableBox();
        return 0;
    }
    if (RowNotice(message)) return 0;
    return OsAppView::Message(message);
}

}  // namespace tl
