// The notebook's strips at work: opening a strip's application in the lower
// half, storing and closing it, and showing a strip's note beside the
// notebook.
#include "apps/notefolio/nfo_strips.h"

#include "apps/notefolio/nfo_notes_window.h"
#include "apps/notefolio/nfo_state.h"
#include "base/host_services.h"
#include "base/stored_collection.h"
#include "apps/notefolio/nfo_strip_row.h"
#include "apps/notefolio/nfo_window.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "gui/gui_title_bar.h"
#include "os/dialogs/kit/gui_progress.h"
#include "os/os_application.h"
#include "os/os_keyboard.h"

namespace tl {

namespace {

constexpr int kWholeScreenTries = 4;
constexpr std::uint16_t kConvertingTitleStyle = 8320;
constexpr std::uint16_t kWindowBusyStatus = 16;
constexpr const char* kConvertTitle = "Old Beta File Format";
constexpr const char* kConvertText =
    "This file contains an older format.\nDo you want to convert this file?\n"
    "If you answer YES, every strip will be opened and then closed.\n"
    "You should then resave the file afterwards.\n"
    "Be sure to save a copy of the old file as a backup.";


void RunQueue() {
    if (GuiMessageQueue* queue = GuiGetMessageQueue()) GuiRunModalLoop(queue);
}

void EmptyQueue() {
    if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->PurgeMatching([](const GuiMessage&) { return true; });
}

// The window beside the notebook, if any.
OsAppView* OtherHalf(OsApplication* app, const OsAppView* notebook) {
    if (app == nullptr) return nullptr;
    OsAppView* active = app->ActiveWindow();
    return active == notebook ? app->ActivePartner() : active;
}

bool NoteWindowShown(OsApplication* app) {
    if (app == nullptr) return false;
    for (OsAppView* w : {app->ActiveWindow(), app->ActivePartner()})
        if (w != nullptr && w->TypeCode() == kNfoNoteWindowType) return true;
    return false;
}

}  // namespace

int NfoStrips::OpenStrip(NfoStripRow* strip) {
    OsApplication* app = OsCurrentApplication();
    if (strip == nullptr || app == nullptr || window_.IndexOf(strip) < 0) return 0;
    if (strip == openStrip_) {
        if (app->LayoutMode() == OsLayout::kSplit) return CloseStripPosting();
        strip->Reshow();
        RunQueue();
        window_.ScrollIntoView(strip->Frame());
        return 0;
    }
    if (openStrip_ != nullptr) {
        if (const int code = CloseStrip(); code != 0) return code;
        TakeWholeScreen();
    }
    if (strip->KeepsSetup()) {
        NfoStripData* holder = strip->StripData() != nullptr ? strip->Holder() : nullptr;
        if (holder != nullptr) {
            if (stripData_.Get() != holder) stripData_.AttachObject(holder);
            if (const int code = holder->Activate(); code != 0) return code;
        }
    } else {
        stripData_.Release();
    }
    const int opened = strip->Open();
    RunQueue();
    window_.ScrollIntoView(strip->Frame());
    // A strip whose window could not be made stays closed.
    if (opened != 0) {
        openStrip_ = strip;
    } else {
        stripData_.Release();
    }
    return 0;
}

int NfoStrips::CloseStrip() {
    if (openStrip_ == nullptr) return 0;
    const int code = StoreOpenStrip(true);
    stripData_.Release();
    if (NoteWindowShown(OsCurrentApplication())) NfoPost(&window_, NfoMsg::kTakeWholeScreen);
    openStrip_->SetOpenState(false);
    openStrip_ = nullptr;
    return code;
}

void NfoStrips::RowRemoved(GuiObject* row) {
    if (row == nullptr || row != openStrip_) return;
    CloseStripPosting();
    stripData_.Release();
}

int NfoStrips::CloseStripPosting() {
    if (openStrip_ != nullptr) NfoPost(&window_, NfoMsg::kTakeWholeScreen);
    return CloseStrip();
}

void NfoStrips::CheckStripLayout() {
    if (openStrip_ == nullptr) return;
    OsApplication* app = OsCurrentApplication();
    if (app == nullptr || app->UpperWindow() == nullptr || app->LowerWindow() == nullptr) {
        CloseStrip();
        return;
    }
    if (NoteWindowShown(app)) CloseStripPosting();
}

int NfoStrips::StoreOpenStrip(bool closing) {
    OsApplication* app = OsCurrentApplication();
    if (OsAppView* other = OtherHalf(app, &window_); other != nullptr && other != &window_) {
        GuiMessage m;
        m.type = closing ? GuiMsg::kCloseApplication : GuiMsg::kPowerOff;
        m.target = other;
        m.source = &window_;
        other->Message(m);
    }
    if (auto* holder = static_cast<NfoStripData*>(stripData_.Get())) {
        const int committed = holder->Commit();
        const int captured = window_.Doc().Snapshot().Capture();
        return committed != 0 ? committed : captured;
    }
    if (openStrip_ != nullptr)
        if (NfoStripData* note = openStrip_->Note()) note->Commit();
    return 0;
}

void NfoStrips::TakeDocument(GuiObject* sender) {
    OsApplication* app = OsCurrentApplication();
    if (openStrip_ == nullptr || app == nullptr || sender == nullptr) return;
    // The note window beside the notebook is not the strip's window.
    OsAppView* other = app->OtherWindow(&window_);
    if (other == nullptr || sender != other || other->TypeCode() == kNfoNoteWindowType) return;
    if (StoredCollection* document = other->Document()) openStrip_->SetStripData(document);
}

void NfoStrips::TakeWholeScreen() {
    if (takingScreen_) return;
    takingScreen_ = true;
    if (OsApplication* app = OsCurrentApplication()) {
        for (int i = 0; i < kWholeScreenTries; ++i) {
            OsAppView* other = app->OtherWindow(&window_);
            if (other == nullptr || other == app->MainWindow() || app->RemoveWindow(other) == 0) break;
        }
        if (app->LayoutMode() == OsLayout::kSplit && app->OtherWindow(&window_) == nullptr) app->Unsplit();
    }
    OsKeyboardHide();
    if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->PurgeType(GuiMsg::kRedraw);
    window_.InvalidateClient();
    if (GuiGetPresentationManager() != nullptr) NfoPost(GuiGetPresentationManager(), GuiMsg::kRedraw);
    takingScreen_ = false;
}

int NfoStrips::ShowNote(NfoStripRow* strip) {
    OsApplication* app = OsCurrentApplication();
    if (strip == nullptr || app == nullptr) return 0;
    OsKeyboardHide();
    if (openStrip_ != nullptr && (strip != openStrip_ || NoteWindowShown(app))) {
        if (const int code = CloseStrip(); code != 0) return code;
        TakeWholeScreen();
    }
    if (strip != openStrip_)
        if (const int code = OpenStrip(strip); code != 0) return code;
    if (app->LayoutMode() != OsLayout::kSplit) return 0;
    OsAppView* other = OtherHalf(app, &window_);
    NfoStripData* note = strip->Note();
    if (other == nullptr || note == nullptr) return 0;
    const GuiRect rect = other->Frame();
    if (note->Activate() != 0) return 0;
    NfoVarImage& image = note->Image();
    auto* window = new NfoNotesWindow(rect, app, image.Folder(), image.Name().c_str(), kNfoNoteWindowType);
    const bool focusNote = !window_.IsLocked() && !window->HasContent();
    app->ShowWindowInHalf(&window_, window, focusNote);
    return 0;
}

// ---- older documents ----

void NfoStrips::AskConversion() {
    NfoState& state = NfoGlobals();
    if (!state.olderFormatSeen || state.conversionAsked) return;
    state.conversionAsked = true;
    if (HostAskYesNoCancel(kConvertTitle, kConvertText) != HostAnswer::kYes) return;
    if (GuiMessageQueue* queue = GuiGetMessageQueue()) {
        GuiMessage m;
        m.type = NfoMsg::kConvertOldFormat;
        m.target = &window_;
        queue->Push(m);
    }
}

void NfoStrips::ConvertOldFormat() {
    if (!window_.IsShown()) {
        // Once the window shows.
        if (GuiMessageQueue* queue = GuiGetMessageQueue()) {
            GuiMessage m;
            m.type = NfoMsg::kConvertOldFormat;
            m.target = &window_;
            queue->PushReplace(m);
        }
        return;
    }
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (pm != nullptr && pm->KeyOwner() != nullptr && !window_.Contains(pm->KeyOwner())) {
        window_.FocusRow(window_.FirstRow(), false);
        RunQueue();
    }
    TakeWholeScreen();
    RunQueue();
    std::vector<GuiObject*> rows;
    window_.WalkRows([&](GuiObject* row) {
        rows.push_back(row);
        return false;
    });
    const int count = int(rows.size());
    GuiTitleBar title("Converting...", kConvertingTitleStyle);
    window_.AddStatus(kWindowBusyStatus);
    OsApplication* app = OsCurrentApplication();
    bool shown = false;
    for (int i = 1; i <= count; ++i) {
        if (shown) {
            GuiProgressEnd();
            if (app != nullptr && title.Parent() == app) app->Remove(&title, false);
            shown = false;
        }
        auto* strip = dynamic_cast<NfoStripRow*>(rows[std::size_t(i - 1)]);
        // A strip that an opening removed is no longer a row.
        if (strip != nullptr && window_.IndexOf(strip) >= 0) {
            RunQueue();
            EmptyQueue();
            window_.ScrollIntoView(strip->Frame());
            EmptyQueue();
            if (GuiMessageQueue* queue = GuiGetMessageQueue()) {
                GuiMessage m;
                m.type = NfoMsg::kOpenStrip;
                m.target = &window_;
                m.source = strip;
                m.data = strip->Id();
                queue->Push(m);
            }
            RunQueue();
            EmptyQueue();
        }
        GuiProgressBegin();
        GuiProgressSet(100 * i / count);
        if (app != nullptr && title.Parent() == nullptr) app->Add(&title, false);
        shown = true;
    }
    if (shown) {
        GuiProgressEnd();
        if (app != nullptr && title.Parent() == app) app->Remove(&title, false);
    }
    // The last strip opened closes with the whole screen.
    CloseStrip();
    window_.RemoveStatus(kWindowBusyStatus);
    TakeWholeScreen();
    RunQueue();
    EmptyQueue();
}

}  // namespace tl
