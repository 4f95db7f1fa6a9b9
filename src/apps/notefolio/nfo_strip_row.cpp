#include "apps/notefolio/nfo_strip_row.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "apps/notefolio/nfo_notes_window.h"
#include "apps/notefolio/nfo_row_fields.h"
#include "apps/notefolio/nfo_zoom_frame.h"
#include "base/base_state.h"
#include "gui/gui_caret.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_os_services.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_raster.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_widget_paint.h"
#include "mathdisplay/mth_box.h"
#include "mathdisplay/mth_bracket_field.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_text_box.h"
#include "os/os_app_view.h"
#include "os/os_application.h"
#include "os/os_boxes.h"
#include "os/os_keyboard.h"
#include "os/os_window_registry.h"

namespace tl {

namespace {

constexpr std::uint16_t kGeometryKind = 206;
constexpr std::uint16_t kNotesKind = 237;
constexpr int kOpenZoomMs = 125;
constexpr int kReshowZoomMs = 100;
constexpr std::uint16_t kTitleEditorId = 2202;

std::uint16_t KindForWindowType(std::uint16_t type) {
    switch (type) {
        case 203: case 204: case 206: case 207: case 208: case 209: case 210: case 211:
        case 212: case 217: case 221: case 222: case 229: case 230: case 231: case 232:
        case 235: case 236: case 237: case 239:
            return type;
        case 228: return 229;
        case 214: case 225: return 237;
        default: return kNfoGenericKind;
    }
}

// How the OS factory builds the kind's window: its key and the constructor's
// own arguments. Kinds without an entry have no window here yet.
struct KindMaker {
    std::uint16_t kind;
    std::uint16_t key;
    std::int32_t arg0, arg1, arg2;
    bool onVariable;
};
constexpr KindMaker kMakers[] = {
    {203, 203, 0, 0, 0, true},  {204, 204, 0, 0, 0, false},  {206, 206, 0, 1, 0, false},
    {207, 207, 0, 0, 0, false},
    {208, 208, 0, 0, 0, false}, {209, 209, 0, 0, 0, false},  {210, 210, 0, 0, 0, false},
    {211, 211, 0, 0, 0, false}, {212, 212, 0, 1, 1, false},  {217, 217, 0, 0, 0, false},
    {221, 3002, 0, 0, 0, false}, {222, 3001, 0, 0, 0, false}, {230, 230, 0, 0, 0, true},
    {231, 231, 0, 0, 0, true},  {232, 232, 0, 0, 0, true},   {235, 235, 1, 0, 0, true},
    {236, 236, 0, 0, 0, true},  {239, 239, 1, 0, 0, true},   {229, 228, 1, 0, 0, true},
};

const KindMaker* MakerOf(std::uint16_t kind) {
    for (const KindMaker& m : kMakers)
        if (m.kind == kind) return &m;
    return nullptr;
}

bool HasMaker(std::uint16_t key) {
    const auto& makers = OsWindows().windows;
    const auto it = makers.find(key);
    return it != makers.end() && it->second;
}

bool FreeFor(std::int32_t bytes) {
    const auto check = BaseGlobals().os.checkFreeMemory;
    if (check == nullptr || check(std::uint32_t(bytes)) != 0) return true;
    OsPostAppReset(1);
    return false;
}

void RedrawApplication(OsApplication* app, const GuiRect& area) {
    if (GuiScreen* screen = GuiGetScreen()) {
        screen->Invalidate(area);
        app->Draw();
    }
}

}  // namespace

NfoStripRow::NfoStripRow(std::uint16_t kind, std::uint16_t madeFor)
    : kind_(kind), madeFor_(madeFor) {
    type_ = kNfoStripRowType;
    titleField_ = new NfoInnerField();
    if (MthEditor* editor = titleField_->GetEditor()) editor->SetId(kTitleEditorId);
    Add(titleField_, false);
    Resize(frame_);
}

void NfoStripRow::Resize(const GuiRect& frame) {
    GuiObject::Resize(frame);
    LayoutTitle();
}

void NfoStripRow::LayoutTitle() {
    if (titleField_ == nullptr) return;
    // Inside the row's bottom line, which the field would paint over.
    GuiRect r = TitleRect();
    r.bottom = GuiClamp16(std::max<int>(r.top, r.bottom - 1));
    titleField_->Resize(r);
}

MthEditor* NfoStripRow::TitleEditor() const {
    return titleField_ != nullptr ? titleField_->GetEditor() : nullptr;
}

void NfoStripRow::SetTitle(const RefHandle& box) {
    MthEditor* editor = TitleEditor();
    if (editor == nullptr || !box.IsSet()) return;
    if (!editor->SetExpression(box, true)) return;
    editor->Caret().HideCaret();
    title_ = box;
    shownTitle_ = editor->GetText(false);
    if (IsShown()) GuiRepaint(this);
}

GuiRect NfoStripRow::OpenButtonRect() const {
    return GuiRect(GuiClamp16(frame_.right - (kNfoOpenButtonWidth - 1)), frame_.top, frame_.right,
                   frame_.bottom);
}

GuiRect NfoStripRow::NoteButtonRect() const {
    if (!noteButton_) return GuiRect(0, 0, -1, -1);
    return GuiRect(GuiClamp16(frame_.right - (kNfoOpenButtonWidth - 1) - kNfoNoteButtonWidth),
                   frame_.top, GuiClamp16(frame_.right - kNfoOpenButtonWidth), frame_.bottom);
}

GuiRect NfoStripRow::TitleRect() const {
    const int width = noteButton_ ? kNfoNoteButtonWidth : 0;
    return GuiRect(GuiClamp16(frame_.left + 2), GuiClamp16(frame_.top + 2),
                   GuiClamp16(frame_.right - kNfoOpenButtonWidth - width), frame_.bottom);
}

void NfoStripRow::DrawSelf(GuiScreen& screen) {
    GuiPaintRect(screen, this, frame_, 1, 0, 1);
    const GuiRect button = OpenButtonRect();
    GuiPaintRect(screen, this, button, 1, open_ ? 1 : 0, 1);
    // The button's mark: a small triangle pointing right, white while pressed.
    const std::uint8_t ink = open_ ? 0 : 1;
    const int midY = (button.top + button.bottom) / 2;
    const int x0 = (button.left + button.right) / 2 - 1;
    for (int i = 0; i < 3; ++i) GuiPaintLine(screen, this, x0 + i, midY - 2 + i, x0 + i, midY + 2 - i, ink);
    if (noteButton_) {
        const GuiRect note = NoteButtonRect();
        GuiPaintRect(screen, this, note, 1, 0, 1);
        // A page with a folded corner.
        GuiPaintLine(screen, this, note.left + 3, note.top + 3, note.right - 3, note.top + 3, 1);
        GuiPaintLine(screen, this, note.left + 3, midY, note.right - 3, midY, 1);
    }
}

void NfoStripRow::DrawChildren() {
    GuiObject::DrawChildren();
    MthEditor* editor = TitleEditor();
    GuiScreen* screen = GuiGetScreen();
    nameShown_ = editor != nullptr && screen != nullptr && editor->GetText(false).ByteLength() == 0;
    if (!nameShown_) return;
    // The caret blinks by inverting: it goes before the name is drawn under
    // it and comes back over it.
    const bool caret = editor->Caret().OwnsCaret();
    if (caret) GuiGetCaret()->Hide();
    const char* name = NfoStripKindName(kind_);
    const GuiRect title = TitleRect();
    screen->DrawText(this, title.left + 1, title.top + 1, name != nullptr ? name : "", GuiPen{1, 0, 0},
                     GuiBuiltinFont(29));
    if (caret && editor->CaretShown()) editor->Caret().ShowCaret();
}

void NfoStripRow::PostToParent(std::uint16_t type) {
    GuiMessageQueue* queue = GuiGetMessageQueue();
    if (parent_ == nullptr || queue == nullptr) return;
    GuiMessage m;
    m.type = type;
    m.target = parent_;
    m.source = this;
    m.data = id_;
    m.payload1 = reinterpret_cast<uintptr_t>(data_);
    queue->Push(m);
}

uint16_t NfoStripRow::Message(GuiMessage& message) {
    if (message.type == GuiMsg::kPenDown) {
        if (OpenButtonRect().Contains(message.Word0()))
            PostToParent(kNfoOpenStripMessage);
        else if (noteButton_ && NoteButtonRect().Contains(message.Word0()))
            PostToParent(kNfoShowNoteMessage);
        return 0;
    }
    if (MthEditor* title = TitleEditor();
        title != nullptr && message.type == MthEditorMsg::kChanged && message.source == title) {
        const bool empty = title->GetText(false).ByteLength() == 0;
        if (empty != nameShown_) GuiRepaint(this);
    }
    return GuiObject::Message(message);
}

bool NfoStripRow::KeepsSetup() const {
    return kind_ != kGeometryKind && kind_ != kNfoGenericKind;
}

StoredObject* NfoStripRow::MakeStripData() const {
    if (kind_ == kNfoGenericKind) return nullptr;
    if (StoredObject* made = NfoCreateStripData(kind_)) return made;
    return KeepsSetup() ? NfoMakeStripData(kNfoSetupOnlyClass) : nullptr;
}

StoredObject* NfoStripRow::StripData() {
    if (data_ == nullptr) {
        StoredObject* made = MakeStripData();
        if (made != nullptr && !SetStripData(made)) delete made;
    }
    return data_;
}

bool NfoStripRow::SetStripData(StoredObject* data) {
    auto* counted = dynamic_cast<CountedObject*>(data);
    if (data != nullptr && counted == nullptr) return false;
    dataRef_.AttachObject(counted);
    data_ = data;
    return true;
}

void NfoStripRow::DropEmbedded() {
    if (data_ == nullptr || Holder() != nullptr) return;
    dataRef_.Release();
    data_ = nullptr;
    StripData();
}

void NfoStripRow::ResetStripData() {
    dataRef_.Release();
    data_ = nullptr;
    StripData();
}

RefHandle NfoStripRow::TitleBox() const {
    MthEditor* editor = TitleEditor();
    const MbString shown = editor != nullptr ? editor->GetText(false) : MbString();
    // The box as read is written back as it was while the title is unchanged.
    if (title_.IsSet() && std::strcmp(shown.Text(), shownTitle_.Text()) == 0) return title_;
    if (editor != nullptr && shown.ByteLength() != 0)
        if (MthBox* root = editor->Root()) return root->CopyRange(0, root->Length());
    return RefHandle(MthTextBox::FromString(MbString("")));
}

void NfoStripRow::ShowNoteButton(bool on) {
    if (noteButton_ == on) return;
    noteButton_ = on;
    LayoutTitle();
    if (IsShown()) GuiRepaint(this);
}

NfoStripData* NfoStripRow::CreateNote() {
    note_.AttachObject(NfoMakeStripData(kNfoNoteClass));
    return Note();
}

void NfoStripRow::ToggleNote() {
    ShowNoteButton(!noteButton_);
    if (noteButton_ && Note() == nullptr) CreateNote();
    PostToParent(kNfoShowNoteMessage);
}

void NfoStripRow::SetOpenState(bool open) {
    if (open_ == open) return;
    open_ = open;
    if (IsShown()) GuiRepaint(this);
}

// ---- opening ----

std::uint16_t NfoStripRow::GraphDrawCode() const {
    switch (kind_) {
        case 204: return 3097;
        case 207: return 3101;
        case 221: return 3091;
        case 222: return 3098;
        default: return 0;
    }
}

bool NfoStripRow::NeedsGraphDraw() const {
    const std::uint16_t code = GraphDrawCode();
    const auto& tests = OsWindows().graphDrawNeeded;
    const auto test = tests.find(code);
    return test != tests.end() && test->second && test->second();
}

void NfoStripRow::RequestGraphDraw() {
    OsApplication* app = OsCurrentApplication();
    GuiMessageQueue* queue = GuiGetMessageQueue();
    if (app == nullptr || queue == nullptr || app->LowerWindow() == nullptr || !NeedsGraphDraw()) return;
    std::uint16_t code = GraphDrawCode();
    if (code == 3101) code = 3121;
    if (code == 3091) {
        // The statistics graphs draw only from columns that loaded; the graph
        // window takes them over with the request.
        const auto& prepare = OsWindows().prepareStatGraphs;
        code = prepare ? prepare() : 0;
        if (code == 0) return;
    }
    GuiMessage m;
    m.type = GuiSignalType(code, 8);
    m.data = code;
    m.target = app->LowerWindow();
    m.source = this;
    // The statistics graph redraws on every request; the others once.
    if (code == 3091 || code == 3093)
        queue->Push(m);
    else
        queue->PushOrMerge(m);
}

OsAppView* NfoStripRow::CreateWindow(const GuiRect& rect) {
    OsApplication* app = OsCurrentApplication();
    const KindMaker* maker = MakerOf(kind_);
    if (app == nullptr || (maker == nullptr && kind_ != kNotesKind)) return nullptr;
    if (maker != nullptr && !HasMaker(maker->key)) return nullptr;
    if (StripData() == nullptr) return nullptr;
    // A document that an older notebook carried whole goes to the window,
    // which saves it in the variable of a fresh holder from then on.
    ObjRef embedded;
    if (kind_ == kGeometryKind) {
        // A Geometry strip's data is its sheet: the window works on it in place.
        embedded.AttachObject(dynamic_cast<CountedObject*>(data_));
    } else if (Holder() == nullptr) {
        embedded.AttachObject(dynamic_cast<CountedObject*>(data_));
        DropEmbedded();
    }
    NfoStripData* holder = Holder();
    const bool onVariable = kind_ == kNotesKind || maker->onVariable;
    std::string folder;
    std::string name;
    if (onVariable) {
        if (holder == nullptr) return nullptr;
        NfoVarImage& image = holder->Image();
        if (image.Name().empty() && image.ChooseName() != 0 && image.Name().empty()) return nullptr;
        folder = image.Folder();
        name = image.Name();
    }
    if (kind_ == kNotesKind) return new NfoNotesWindow(rect, app, folder.c_str(), name.c_str());
    OsWindowArgs args;
    args.request = std::int16_t(maker->key);
    args.variant = maker->key;
    args.arg0 = maker->arg0;
    args.arg1 = maker->arg1;
    args.arg2 = maker->arg2;
    args.active = app->ActiveWindow();
    if (onVariable) {
        args.folder = folder.c_str();
        args.name = name.c_str();
    }
    args.embedded = dynamic_cast<StoredObject*>(embedded.Get());
    return OsWindows().windows.at(maker->key)(rect, app, args);
}

int NfoStripRow::Open() {
    OsApplication* app = OsCurrentApplication();
    if (app == nullptr || StripData() == nullptr || !FreeFor(kNfoOpenFreeBytes)) return 0;
    FocusTitle();
    const GuiRect rect = app->LowerSlotRect();
    OsAppView* window = CreateWindow(rect);
    if (window == nullptr) {
        OsMessageBox("ERROR!", "The application that created this data is not available.", true);
        return 0;
    }
    RedrawApplication(app, rect);
    NfoZoomRect(OpenButtonRect(), window->Frame(), kOpenZoomMs);
    auto* beside = dynamic_cast<OsAppView*>(parent_);
    app->ShowWindowInHalf(beside != nullptr ? beside : app->UpperWindow(), window, true);
    const bool draw = NeedsGraphDraw();
    if (draw) RequestGraphDraw();
    SetOpenState(true);
    return 1;
}

void NfoStripRow::FocusTitle() {
    MthEditor* editor = TitleEditor();
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (editor != nullptr && pm != nullptr && editor->IsShown()) pm->MoveFocusTo(editor);
}

int NfoStripRow::Reshow() {
    OsApplication* app = OsCurrentApplication();
    if (app == nullptr) return 0;
    if (OsKeyboardIsShown()) OsKeyboardFlip();
    if (app->LayoutMode() == OsLayout::kFull) app->ToggleSplit();
    if (app->LayoutMode() == OsLayout::kSplit) {
        FocusTitle();
        auto* notebook = dynamic_cast<OsAppView*>(parent_);
        OsAppView* other = app->OtherWindow(notebook);
        if (other != nullptr) {
            RedrawApplication(app, other->Frame());
            NfoZoomRect(OpenButtonRect(), other->Frame(), kReshowZoomMs);
            app->ShowWindowInHalf(notebook, other, true);
            SetOpenState(true);
            return 1;
        }
    }
    return Open();
}

// ---- copies and the factory ----

NfoStripRow* NfoCopyStripRow(NfoStripRow& row) {
    NfoStripRow* copy = NfoCreateStripRow(row.StoredType());
    copy->Resize(row.Frame());
    copy->SetTitle(row.TitleBox());
    if (StoredObject* data = row.StripDataIfAny()) copy->SetStripData(data);
    copy->ShowNoteButton(row.NoteButtonShown());
    return copy;
}

NfoStripRow* NfoCreateStripRow(std::uint16_t windowType) {
    return new NfoStripRow(KindForWindowType(windowType), windowType);
}

// ---- the zoom animation ----

NfoZoomTiming NfoZoomTimingFor(int durationMs) {
    return NfoZoomTiming{durationMs / 15, durationMs / 30};
}

void NfoZoomRect(const GuiRect& from, const GuiRect& to, int durationMs) {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (durationMs <= 0 || GuiGetScreen() == nullptr || pm == nullptr) return;
    auto* frame = new NfoZoomFrame(from, to, durationMs);
    pm->Add(frame, false);
    frame->Run();
}

}  // namespace tl
