#include "apps/statistics/stat_app_window.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "apps/statistics/stat_cell_entry.h"
#include "apps/statistics/stat_entry_line.h"
#include "apps/statistics/stat_list_grid.h"
#include "base/gui_rect_of.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_prompt.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "os/os_boxes.h"
#include "stats/stat_cell_value.h"
#include "stats/stat_list_columns.h"
#include "stats/stat_list_elements.h"

namespace tl {

namespace {

namespace EditKey = GuiEditKeys::Key;

constexpr int kLabelFont = 21;
constexpr std::uint16_t kLabelStyle = 0x6041;
using GuiEditKeys::Key::kDown;
using GuiEditKeys::Key::kEnter;
using GuiEditKeys::Key::kUp;
constexpr int kAbandonCode = 47;
// The grid's pseudo keys for a tap: 0 before the cursor moves, 1 after.
constexpr std::uint16_t kTapBefore = 0;
constexpr std::uint16_t kTapAfter = 1;

// Keys that start an entry: characters and the two-byte codes of lead
// bytes EC, ED and EE.
bool StartsEntry(std::uint16_t code) {
    if (code == 8 || (code >= 32 && code <= 126)) return true;
    const int lead = code >> 8;
    return lead == 0xEC || lead == 0xED || lead == 0xEE;
}

}  // namespace

StatAppWindow::StatAppWindow(const GuiRect& rect, OsApplication* app, int widthCode, int column,
                             int row)
    : OsAppView(rect, nullptr, nullptr, app) {
    type_ = kWindowType;
    StatEnsureListSys();
    const GuiRect c = Client();
    grid_ = new StatListGrid(GuiRectOf(c.left, c.top, c.right, c.bottom - 18),
                             widthCode == 0 ? StatWidthCodeFromSetup() : widthCode, column, row);
    grid_->SetKeyHandler(this, GridKey);
    GuiObject::Add(grid_, false);
    label_ = new GuiPrompt(GuiRectOf(c.left, c.bottom - 12, c.left + kEntryLabelWidth - 1, c.bottom), "",
                           0, kLabelStyle);
    label_->SetFont(GuiGetFont(kLabelFont));
    GuiObject::Add(label_, false);
    auto* entry = new StatEntryLine(GuiRectOf(c.left + kEntryLabelWidth, c.bottom - 12, c.right, c.bottom),
                                    kEntryId, StatEntryLine::kStyle);
    entry->SetKeyHook(this, [](GuiObject* owner, std::uint16_t code) {
        return static_cast<StatAppWindow*>(owner)->EntryKey(code);
    });
    entry_ = entry;
    entry_->MakeOwnCopy();
    GuiObject::Add(entry_, false);
    // The view hands its focus to the grid's first data cell.
    SetFocusChild(grid_->FirstDataCell());
    RefreshEntry();
}

void StatAppWindow::LayOutChildren() {
    const GuiRect c = Client();
    grid_->Resize(GuiRectOf(c.left, c.top, c.right, c.bottom - 18));
    label_->Resize(GuiRectOf(c.left, c.bottom - 12, c.left + kEntryLabelWidth - 1, c.bottom));
    entry_->Resize(GuiRectOf(c.left + kEntryLabelWidth, c.bottom - 12, c.right, c.bottom));
}

void StatAppWindow::Resize(const GuiRect& frame) {
    OsAppView::Resize(frame);
    if (grid_) LayOutChildren();
}

void StatAppWindow::RefreshEntry() {
    const int c = grid_->Column(), r = grid_->Row();
    char folder[9] = {}, name[9] = {};
    const bool listed = StatGetColumnList(c, folder, name);
    std::string label, text;
    if (r == kStatNameRow) {
        label = "list=";
        if (listed) {
            bool right = false;
            text = grid_->Editing() ? "" : grid_->CellText(c, r, &right);
            if (std::string(folder) != "system") text = std::string(folder) + "\\" + text;
        }
    } else if (r == kStatFormulaRow) {
        if (listed) {
            label = "Cal=";
            text = StatGetColumnFormula(c).value_or("");
        }
    } else if (listed) {
        char buffer[16] = {};
        std::snprintf(buffer, sizeof buffer, "[%4d]=", r);
        label = buffer;
        StatCellValue value;
        if (StatReadColumnCell(c, r, value)) {
            const char* linear = value.LinearText();
            text = linear ? linear : "";
        }
    }
    label_->SetText(label.c_str());
    // The label is transparent: the window paints behind it, so a shorter
    // label leaves nothing of the old one.
    if (GuiScreen* screen = GuiGetScreen(); screen && label_->IsShown()) {
        screen->Invalidate(label_->Frame());
        Draw();
    }
    if (!editing_) {
        entryText_ = text;
        entry_->SetText(entryText_.c_str());
    }
    if (entry_->IsShown()) entry_->Draw();
}

void StatAppWindow::BeginEntry(std::uint16_t code) {
    editing_ = true;
    entry_->SetText("");
    grid_->SetEditing(true);
    GuiSetFocus(entry_);
    GuiMessage key;
    key.type = GuiMsg::kKey;
    key.SetKeyCode(code);
    key.target = entry_;
    entry_->Message(key);
}

void StatAppWindow::EndEntry() {
    editing_ = false;
    grid_->SetEditing(false);
    grid_->FocusCursorCell();
    RefreshEntry();
}

bool StatAppWindow::CommitEntry() {
    if (!editing_) return true;
    const std::string text = entry_->Text() ? entry_->Text() : "";
    const StatCellEntryResult result = StatEnterCell(grid_->Column(), grid_->Row(), text.c_str());
    if (result.code == 0) {
        if (grid_->Row() == kStatFormulaRow) {
            grid_->LoadFormulas();
            grid_->ExtendVerticalRange();
        }
        EndEntry();
        return true;
    }
    showingError_ = true;
    OsErrorBox(result.code, false);
    showingError_ = false;
    if (result.code == kAbandonCode) {
        EndEntry();
        return true;
    }
    // The text stays for mending, with the caret where the tokenizer stopped.
    entryText_ = text;
    entry_->SetText(entryText_.c_str());
    GuiSetFocus(entry_);
    entry_->SetCursorChars(result.errorPos >= 0 ? result.errorPos : int(text.size()));
    return false;
}

bool StatAppWindow::EntryKey(std::uint16_t code) {
    if (!editing_) return false;
    if (code == kEnter || code == kDown) {
        const bool nameRow = grid_->Row() == kStatNameRow;
        const bool empty = !entry_->Text() || !*entry_->Text();
        if (CommitEntry() && !(nameRow && empty)) grid_->CursorKey(kDown);
        RefreshEntry();
        return true;
    }
    if (code == kUp) {
        if (CommitEntry()) grid_->CursorKey(kUp);
        RefreshEntry();
        return true;
    }
    return false;
}

void StatAppWindow::ClearByRow() {
    const int c = grid_->Column(), r = grid_->Row();
    if (r == kStatNameRow) {
        StatCloseColumn(c);
        StatSetColumnFormula(c, nullptr);
    } else if (r == kStatFormulaRow) {
        StatSetColumnFormula(c, nullptr);
        grid_->LoadFormulas();
    } else {
        char folder[9] = {}, name[9] = {};
        if (StatGetColumnList(c, folder, name) && !StatColumnIsReadOnly(c))
            StatDeleteListElement(folder, name, r);
    }
    grid_->RefreshCells();
}

bool StatAppWindow::GridKey(GuiObject* owner, std::uint16_t code) {
    auto* self = static_cast<StatAppWindow*>(owner);
    if (code == kTapBefore) {
        if (self->showingError_) return false;
        self->CommitEntry();
        // A mended entry keeps the focus and the cursor where they are.
        return !self->editing_;
    }
    if (code == kTapAfter) {
        self->RefreshEntry();
        return true;
    }
    if (code == kEnter) return true;
    if (code == EditKey::kDelete) {
        self->ClearByRow();
        self->RefreshEntry();
        return true;
    }
    if (StartsEntry(code)) {
        self->BeginEntry(code);
        return true;
    }
    return false;
}

void StatAppWindow::CloseDeadColumns() {
    const int c = grid_->Column();
    char folder[9] = {}, name[9] = {};
    const bool had = StatGetColumnList(c, folder, name);
    if (!StatCloseDeadColumns()) return;
    // An entry in a column that went is dropped, not committed.
    editing_ = false;
    grid_->SetEditing(false);
    const bool lost = had && !StatGetColumnList(c, folder, name);
    grid_->MoveCursor(c, lost ? kStatNameRow : grid_->Row());
    RefreshEntry();
}

void StatAppWindow::MarkActive() {
    OsAppView::MarkActive();
    RefreshMenus();
    // Lists may have grown while another application ran.
    grid_->ExtendVerticalRange();
    grid_->MoveCursor(grid_->Column(), grid_->Row());
    RefreshEntry();
}

void StatAppWindow::MarkInactive() {
    OsAppView::MarkInactive();
    if (editing_) {
        editing_ = false;
        grid_->SetEditing(false);
    }
    RefreshEntry();
}

std::uint16_t StatAppWindow::Message(GuiMessage& message) {
    bool handled = false;
    const std::uint16_t commandAnswer = CommandMessage(message, handled);
    if (handled) return commandAnswer;
    // A value dragged here from another application: a matrix fills lists.
    if (message.type == GuiMsg::kPenUp) ImportDropped();
    // The focus coming back into the window (a dialog closed, another
    // application left): lists may have been deleted meanwhile.
    const bool entering = message.type == GuiMsg::kGainFocus && !HasStatus(GuiStatus::kInFocusChain);
    const std::uint16_t answer = OsAppView::Message(message);
    if (entering) {
        CloseDeadColumns();
        // The cursor cell takes the focus the view got, unless an entry is typed.
        if (!editing_) grid_->FocusCursorCell();
    }
    return answer;
}

}  // namespace tl
