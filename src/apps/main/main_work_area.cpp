#include "apps/main/main_work_area.h"

#include <algorithm>

#include "apps/main/main_history.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/mcs_store.h"
#include "gui/gui_bottom_bar.h"
#include "gui/gui_edit_keys.h"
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

using GuiEditKeys::Key::kDown;
using GuiEditKeys::Key::kUp;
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
            (message.data == kUp || message.data == kDown) && Parent() != nullptr)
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
    : MainRowWindow(rect, app, kWindowType, MainRowId::kEntry,
                    folder ? folder : kMainHistoryFolder, name ? name : kMainHistoryName) {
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
        const MthEditor* editor = Row(lastEntry)->GetEditor();
        if (editor == nullptr || editor->GetText(false).ByteLength() == 0) count = lastEntry;
    }
    for (int row = 0; row < count; ++row) writer.WriteMathRow(*Row(row));
    return true;
}

// ---- rows ----

MthLineField* MainWorkArea::MakeRow(bool result) const {
    const GuiRect& c = Client();
    const int top = NewRowTop(result ? 0 : kPairGap);
    const GuiPoint topLeft{c.left, GuiClamp16(top)};
    const GuiPoint bottomRight{c.right, GuiClamp16(top + kNewRowHeight)};
    return new MainRowField(topLeft, bottomRight, result ? MthAlign::kRight : MthAlign::kLeft,
                            result ? MainRowId::kResult : MainRowId::kEntry, 0, result,
                            kMthFieldBoxLimit, kMthFieldTextLimit);
}

void MainWorkArea::AddRowPair() {
    AddRow(MakeRow(false));
    AddRow(MakeRow(true));
    Relayout();
}

int MainWorkArea::GapBefore(int row) const {
    return IsResultRow(row) ? 0 : kPairGap;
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
    const MainHistoryLoad load =
        MainLoadHistory(HistoryFolder().c_str(), HistoryName().c_str(), reader);
    if (load == MainHistoryLoad::kLoaded) {
        for (MthLineField* field : read) AddRow(field);
        Relayout();
        // Typing goes on at the end of the last entry.
        Row(RowCount() - 2)->GetEditor()->Caret().SetCursorEnd();
        return;
    }
    for (MthLineField* field : read) delete field;
    damaged_ = load == MainHistoryLoad::kDamaged;
    AddRowPair();
}

bool MainWorkArea::SaveHistory() {
    if (MainNoSave() || damaged_ || RowCount() == 0) return false;
    const MainRowWriter writer = [this](int row, DataOutStream& out) {
        Row(row)->Write(out);
    };
    return MainSaveHistory(HistoryFolder().c_str(), HistoryName().c_str(), RowCount(), writer) ==
           0;
}

bool MainWorkArea::CheckHistoryRoom() {
    // The stored size with an empty pair more, made by two rows of their own.
    MthLineField* const extra[2] = {MakeRow(false), MakeRow(true)};
    const MainRowWriter writer = [&](int row, DataOutStream& out) {
        if (row < RowCount())
            Row(row)->Write(out);
        else
            extra[row - RowCount()]->Write(out);
    };
    const std::uint32_t needed = WholeWords(MainHistoryStoredSize(RowCount() + 2, writer));
    for (MthLineField* field : extra) delete field;

    std::uint32_t free = 0;
    McsGetMemoryStatus(nullptr, nullptr, &free);
    std::uint32_t size = 0;
    std::uint64_t room = free;
    if (McsFindVar(HistoryFolder().c_str(), HistoryName().c_str(), nullptr, nullptr, nullptr,
                   &size) == 0)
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
            entry->GetEditor()->Caret().SetCursorEnd();
            entry->GetEditor()->Editing().TypeText(text);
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
    // A row that grew moves the rows below it, a moved cursor keeps its row
    // in view.
    if (RowNotice(message)) return 0;
    switch (message.type) {
        case GuiMsg::kKey:
            if (RowOf(message.source) >= 0 &&
                (message.data == kUp || message.data == kDown)) {
                WrapSelect(message.data == kDown);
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
