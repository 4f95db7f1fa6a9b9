#include "apps/main/main_work_area.h"

#include <algorithm>

#include "apps/main/main_history.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/mcs_store.h"
#include "gui/gui_bottom_bar.h"
#include "gui/gui_message.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "mathdisplay/mth_edit_box.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_field_state.h"
#include "mathdisplay/mth_line_field.h"
#include "mathdisplay/mth_scroll_view.h"
#include "os/os_boxes.h"
#include "os/os_rtf_writer.h"
#include "os/os_state.h"

namespace tl {

namespace {

constexpr uint16_t kKeyUp = 606;
constexpr uint16_t kKeyDown = 607;
// The height a new row starts with; it follows its editor at once.
constexpr int kNewRowHeight = 12;
// A variable record takes this much besides its data.
constexpr std::uint32_t kRecordBytes = 20;

// A row of the work area: a line field whose editor's up and down keys, when
// the editor cannot use them, move to the neighbouring row.
class MainRowField : public MthLineField {
public:
    using MthLineField::MthLineField;

    uint16_t HandleMessage(GuiMessage& message) override {
        if (message.type == GuiMsg::kKey && message.source == GetEditor() &&
            (message.data == kKeyUp || message.data == kKeyDown) && Parent() != nullptr)
            return Parent()->Message(message);
        return MthLineField::HandleMessage(message);
    }
};

bool IsResultRow(int row) {
    return row % 2 == 1;
}

std::uint32_t WholeWords(std::uint32_t size) {
    return (size + 3) & ~std::uint32_t{3};
}

}  // namespace

MainWorkArea::MainWorkArea(const GuiRect& rect, OsApplication* app, const char* folder,
                           const char* name)
    : OsAppView(rect, nullptr, nullptr, app),
      folder_(folder ? folder : kMainHistoryFolder),
      name_(name ? name : kMainHistoryName) {
    type_ = kWindowType;
    SetScrollMode(GuiScrollMode::kAutoVertical);
    LoadHistory();
    FocusRow(RowCount() - 2);
}

MainWorkArea::~MainWorkArea() {
    // At the end of a run the main memory may already be gone.
    if (McsGetStoreBlock() != nullptr) SaveHistory();
}

bool MainWorkArea::WriteRtf(OsRtfWriter& writer) {
    int count = RowCount();
    // The pair waiting for the next entry is not part of the page.
    const int lastEntry = (count - 1) & ~1;
    if (count > 0) {
        const MthEditor* editor = rows_[size_t(lastEntry)]->GetEditor();
        if (editor == nullptr || editor->GetText(false).ByteLength() == 0) count = lastEntry;
    }
    for (int row = 0; row < count; ++row) writer.WriteMathRow(*rows_[size_t(row)]);
    return true;
}

MthLineField* MainWorkArea::Row(int row) const {
    return row >= 0 && row < RowCount() ? rows_[std::size_t(row)] : nullptr;
}

int MainWorkArea::RowOf(const GuiObject* object) const {
    for (const GuiObject* o = object; o != nullptr && o != this; o = o->Parent()) {
        const auto it = std::find(rows_.begin(), rows_.end(), o);
        if (it != rows_.end()) return static_cast<int>(it - rows_.begin());
    }
    return -1;
}

int MainWorkArea::FocusedRow() const {
    if (GuiPresentationManager* pm = GuiGetPresentationManager()) {
        const int row = RowOf(pm->KeyOwner());
        if (row >= 0) return row;
    }
    return RowOf(FocusChild());
}

// ---- rows ----

MthLineField* MainWorkArea::MakeRow(bool result) const {
    const GuiRect& c = Client();
    int top = c.top;
    if (!rows_.empty()) top = rows_.back()->Frame().bottom + 1 + (result ? 0 : kPairGap);
    const GuiPoint topLeft{c.left, GuiClamp16(top)};
    const GuiPoint bottomRight{c.right, GuiClamp16(top + kNewRowHeight)};
    return new MainRowField(topLeft, bottomRight, result ? MthAlign::kRight : MthAlign::kLeft,
                            result ? MainRowId::kResult : MainRowId::kEntry, 0, result,
                            kMthFieldBoxLimit, kMthFieldTextLimit);
}

void MainWorkArea::AppendRow(MthLineField* row) {
    rows_.push_back(row);
    // Added without taking the focus: FocusRow decides where it goes.
    GuiObject::Add(row, false);
}

void MainWorkArea::DeleteRows() {
    std::vector<MthLineField*> rows;
    rows.swap(rows_);
    SetFocusChild(nullptr);
    for (MthLineField* row : rows) {
        if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->ForgetObject(row);
        Remove(row, false);
        delete row;
    }
}

void MainWorkArea::AddRowPair() {
    AppendRow(MakeRow(false));
    AppendRow(MakeRow(true));
    Relayout();
}

void MainWorkArea::Relayout() {
    for (int pass = 0; pass < 2; ++pass) {
        const GuiRect c = Client();
        // The first row keeps its place, which carries the scroll position.
        int y = rows_.empty() ? c.top : rows_.front()->Frame().top;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            MthLineField* row = rows_[i];
            const GuiRect& f = row->Frame();
            if (i > 0 && !IsResultRow(int(i))) y += kPairGap;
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

void MainWorkArea::ShowRow(int row) {
    if (MthLineField* field = Row(row)) {
        // With the result row, so that a pair shows whole where it can.
        GuiRect r = field->Frame();
        if (!IsResultRow(row))
            if (MthLineField* result = Row(row + 1)) r.bottom = result->Frame().bottom;
        ScrollIntoView(r);
    }
}

bool MainWorkArea::FocusRow(int row) {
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

bool MainWorkArea::PrevRow() {
    const int row = FocusedRow();
    return row > 0 && FocusRow(row - 1);
}

bool MainWorkArea::NextRow() {
    const int row = FocusedRow();
    return row >= 0 && row + 1 < RowCount() && FocusRow(row + 1);
}

bool MainWorkArea::WrapSelect(bool forward) {
    if (forward ? NextRow() : PrevRow()) return true;
    return FocusRow(forward ? 0 : RowCount() - 1);
}

void MainWorkArea::ClearAll() {
    DeleteRows();
    AddRowPair();
    FocusRow(0);
    SaveHistory();
}

// ---- history ----

void MainWorkArea::LoadHistory() {
    std::vector<MthLineField*> read;
    const MainRowReader reader = [&](int row, DataInStream& in) {
        const bool result = IsResultRow(row);
        MthLineField* field = MakeRow(result);
        read.push_back(field);
        field->Read(in, true);
        if (in.HasError()) return false;
        // An entry that cannot be typed in, or a result that can, is no row
        // this window wrote.
        const bool readOnly = (field->GetEditor()->Flags1() & MthEditorFlag1::kReadOnly) != 0;
        return readOnly == result &&
               field->Alignment() == (result ? MthAlign::kRight : MthAlign::kLeft);
    };
    const MainHistoryLoad load = MainLoadHistory(folder_.c_str(), name_.c_str(), reader);
    if (load == MainHistoryLoad::kLoaded) {
        for (MthLineField* field : read) AppendRow(field);
        Relayout();
        // Typing goes on at the end of the last entry.
        rows_[rows_.size() - 2]->GetEditor()->SetCursorEnd();
        return;
    }
    for (MthLineField* field : read) delete field;
    damaged_ = load == MainHistoryLoad::kDamaged;
    AddRowPair();
}

bool MainWorkArea::SaveHistory() {
    if (MainNoSave() || damaged_ || rows_.empty()) return false;
    const MainRowWriter writer = [this](int row, DataOutStream& out) {
        rows_[std::size_t(row)]->Write(out);
    };
    return MainSaveHistory(folder_.c_str(), name_.c_str(), RowCount(), writer) == 0;
}

bool MainWorkArea::CheckHistoryRoom() {
    // The stored size with an empty pair more, made by two rows of their own.
    MthLineField* const extra[2] = {MakeRow(false), MakeRow(true)};
    const MainRowWriter writer = [&](int row, DataOutStream& out) {
        if (row < RowCount())
            rows_[std::size_t(row)]->Write(out);
        else
            extra[row - RowCount()]->Write(out);
    };
    const std::uint32_t needed = WholeWords(MainHistoryStoredSize(RowCount() + 2, writer));
    for (MthLineField* field : extra) delete field;

    std::uint32_t free = 0;
    McsGetMemoryStatus(nullptr, nullptr, &free);
    std::uint32_t size = 0;
    std::uint64_t room = free;
    if (McsFindVar(folder_.c_str(), name_.c_str(), nullptr, nullptr, nullptr, &size) == 0)
        room += size;
    else
        room = room > kRecordBytes ? room - kRecordBytes : 0;
    if (needed <= room) return true;
    OsErrorBox(kHistoryFullError, false);
    return false;
}

// ---- evaluation ----

bool MainWorkArea::EvaluateEntry(MthLineField& entry, MbString& result) {
    return entry.Evaluate(result, false, false);
}

void MainWorkArea::Exe(int row) {
    MthLineField* field = Row(row);
    if (field == nullptr) return;
    const int lastEntry = RowCount() - 2;
    if (IsResultRow(row)) {
        // The result's text goes onto the end of the last entry.
        const MbString text = field->GetEditor()->GetText(false);
        if (MthLineField* entry = Row(lastEntry)) {
            FocusRow(lastEntry);
            entry->GetEditor()->SetCursorEnd();
            entry->GetEditor()->TypeText(text);
        }
        return;
    }
    MbString result;
    if (!EvaluateEntry(*field, result)) return;
    MthLineField* shown = Row(row + 1);
    // A text that gives no box is shown as it is, so no older result stays.
    if (!shown->SetLinearText(result, false, false)) shown->GetEditor()->SetText(result, false);
    if (row == lastEntry && CheckHistoryRoom()) AddRowPair();
    FocusRow(std::min(row + 2, RowCount() - 2));
    SaveHistory();
}

// ---- messages ----

uint16_t MainWorkArea::HandleMessage(GuiMessage& message) {
    uint16_t id = 0;
    uint16_t n = 0;
    if (GuiDecodeSignal(message.type, &id, &n) && n == 8 &&
        (id == MainRowId::kEntry || id == MainRowId::kResult)) {
        const int row = RowOf(message.source);
        if (row >= 0) {
            Exe(row);
            return 0;
        }
    }
    switch (message.type) {
        // The rows' notices are the work area's own business: a row that
        // grew moves the rows below it, a moved cursor keeps its row in view.
        case MthEditorMsg::kResized:
            if (RowOf(message.source) >= 0) {
                Relayout();
                return 0;
            }
            break;
        case MthEditorMsg::kCursorMoved:
        case MthEditorMsg::kSelectionChanged:
            if (const int row = RowOf(message.source); row >= 0) {
                ShowRow(row);
                return 0;
            }
            break;
        case GuiMsg::kKey:
            if (RowOf(message.source) >= 0 &&
                (message.data == kKeyUp || message.data == kKeyDown)) {
                WrapSelect(message.data == kKeyDown);
                return 0;
            }
            break;
        case GuiMsg::kResize: {
            // A new LCD size (the resizable window): the rows take the new
            // width and the pairs below follow.
            const uint16_t answer = OsAppView::Message(message);
            Relayout();
            return answer;
        }
        case GuiMsg::kClose:
        case OsMsg::kCloseWindow:
            SaveHistory();
            break;
        case OsMsg::kAfterLoop:
            RefreshBottomBar();
            break;
        default:
            break;
    }
    return OsAppView::Message(message);
}

// ---- the bottom bar ----

GuiBottomBar* MainWorkArea::CreateBottomBar() {
    const auto& make = OsGlobals().windows.calcSetupBar;
    GuiBottomBar* bar = make ? make() : nullptr;
    return bar ? bar : OsAppView::CreateBottomBar();
}

void MainWorkArea::InitBottomBar(GuiBottomBar* bar) {
    // The mode bar comes with its fields.
    if (bar && !bar->FirstChild()) OsAppView::InitBottomBar(bar);
}

void MainWorkArea::BarsBuilt() {
    OsAppView::BarsBuilt();
    RefreshBottomBar();
}

void MainWorkArea::RefreshBottomBar() {
    const auto& refresh = OsGlobals().windows.refreshSetupBar;
    if (refresh && BottomBar()) refresh(BottomBar());
}

}  // namespace tl
