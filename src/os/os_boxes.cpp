#include "os/os_boxes.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "base/scope_exit.h"
#include "gui/gui_message_window.h"
#include "gui/gui_os_services.h"
#include "gui/gui_presentation_manager.h"
#include "os/main_list_folders.h"
#include "os/os_messages.h"
#include "os/os_state.h"
#include "os/os_window_holder.h"

namespace tl {

namespace {

namespace Text {
constexpr int kClearAll = 48;
constexpr int kAreYouSure = 161;
constexpr int kError = 340;
constexpr int kReserved = 361;
constexpr int kNameTooLong = 398;
constexpr int kInvalidName = 399;
constexpr int kClearAllVariables = 1572;
constexpr int kClearAllVariablesQuestion = 1573;
}  // namespace Text

constexpr std::uint16_t kOkStyle = GuiBorder::kThin | GuiMessageStyle::kOk;    // 34
constexpr std::uint16_t kOkCancelStyle = kOkStyle | GuiMessageStyle::kCancel;  // 1058
constexpr std::uint16_t kNoBox = GuiButtonId::kAbort;
constexpr int kLayoutSubtitle = 1;

const char* Message(int id) {
    return GuiOsMessageText(std::uint32_t(id));
}

std::uint16_t Run(GuiWindow* box) {
    OsWindowHolder holder(box);
    return holder.Execute();
}

// The long form without a sub-text, or with one on its own line.
GuiMessageWindow* LongBox(const char* title, const char* subText, const char* text,
                          std::uint16_t style, std::uint16_t second) {
    return new GuiMessageWindow(title, subText, text, style, second, nullptr, 0,
                                subText ? kLayoutSubtitle : 0);
}

bool SameName8(const char* a, const char* b) {
    return std::strncmp(a, b, kMcsNameBytes) == 0;
}

bool IsClearedType(std::uint8_t type) {
    switch (type) {
        case 1:
        case 2:
        case 5:
        case 6:
        case 10:
        case 12:
        case 18:
            return true;
        default:
            return false;
    }
}

// Deletes the folder's data variables; the records behind a deleted one move
// up, so the visit stays in place after a deletion.
void ClearFolder(const char* folder) {
    McsAddr entry = 0;
    if (McsFindFolder(folder, &entry, nullptr) != 0) return;
    for (std::uint32_t k = 0;;) {
        const McsFolderEntry e = McsReadFolderEntry(entry);
        if (k >= e.count) return;
        const McsVarRecord r = McsReadVarRecord(e.region + k * kMcsRecordBytes);
        char name[kMcsNameBytes + 1] = {};
        std::memcpy(name, r.name, kMcsNameBytes);
        const bool kept =
            SameName8(name, "FilKanri") || SameName8(name, "FilNumbr") || !IsClearedType(r.type);
        // A variable that refuses deletion (locked, in use) stays.
        if (kept || McsDeleteVar(folder, name) != 0) ++k;
    }
}

}  // namespace

std::uint16_t OsMessageBox(const char* title, const char* text, bool standard) {
    if (!GuiGetPresentationManager()) return kNoBox;
    GuiWindow* box = standard ? static_cast<GuiWindow*>(LongBox(title, nullptr, text, kOkStyle, 0))
                              : new GuiMessageWindow(GuiMessageWindow::kShortForm, title, text,
                                                     kOkStyle, 0, nullptr, nullptr);
    return Run(box);
}

std::uint16_t OsConfirmBox(const char* title, const char* text) {
    if (!GuiGetPresentationManager()) return kNoBox;
    return Run(LongBox(title, nullptr, text, kOkCancelStyle, 0));
}

std::uint16_t OsErrorBox(int code, bool withGoto) {
    std::uint8_t& guard = OsGlobals().errorBoxOpen;
    if (guard) return GuiButtonId::kOk;
    guard = 1;
    // Cleared on every way out, also when the box's run unwinds.
    const ScopeExit clear([&guard] { guard = 0; });
    if (code == 0) return GuiButtonId::kOk;
    if (!GuiGetPresentationManager()) return kNoBox;
    return Run(LongBox(Message(Text::kError), nullptr, Message(OsErrorMessageId(code)), kOkStyle,
                       withGoto ? GuiMessageSecond::kGoto : 0));
}

std::uint16_t OsExceptionBox(std::uint32_t code) {
    if (code == 0) return 0;
    if (!GuiGetPresentationManager()) return kNoBox;
    char subtitle[32];
    std::snprintf(subtitle, sizeof subtitle, "ErrorCode = 0x%08X", unsigned(code));
    return Run(
        LongBox(Message(Text::kError), subtitle, Message(kOsExceptionMessageId), kOkStyle, 0));
}

int OsCheckVarNameBox(const char* name) {
    char buffer[256] = {};
    if (name) std::strncpy(buffer, name, sizeof buffer - 1);
    const int code = OsCheckVarName(buffer);
    if (code == 0) return 0;
    const int text = code == 38   ? Text::kInvalidName
                     : code == 39 ? Text::kNameTooLong
                                  : Text::kReserved;
    if (GuiGetPresentationManager())
        Run(LongBox(Message(Text::kInvalidName), name ? name : "", Message(text), kOkStyle, 0));
    return 1;
}

std::uint16_t OsConfirmClearAll() {
    return OsConfirmBox(Message(Text::kClearAll), Message(Text::kAreYouSure));
}

bool OsConfirmClearAllVariables() {
    if (OsConfirmBox(Message(Text::kClearAllVariables),
                     Message(Text::kClearAllVariablesQuestion)) != GuiButtonId::kOk)
        return false;
    OsClearAllVariables();
    return true;
}

void OsClearAllVariables() {
    std::uint8_t folders[kMainFolderRecords * kMainFolderRecordBytes];
    const int count = MainListFolders(folders, 0);
    for (int i = 0; i < count; ++i) {
        char name[kMcsNameBytes + 1] = {};
        std::memcpy(name, folders + i * kMainFolderRecordBytes, kMcsNameBytes);
        if (SameName8(name, "Presystm")) continue;
        ClearFolder(name);
    }
}

}  // namespace tl
