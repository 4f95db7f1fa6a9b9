#include "apps/notefolio/presentation/pres_storage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "algebra/kernel/cas_result_codes.h"
#include "apps/notefolio/presentation/pres_state.h"
#include "base/host_services.h"
#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "base/setup_flags.h"
#include "gui/gui_capture_picture.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "os/os_app_view.h"
#include "os/os_application.h"
#include "os/os_boxes.h"
#include "os/os_busy.h"
#include "os/os_status.h"

namespace tl {

namespace {

constexpr const char* kRegistry = "Presystm";
constexpr const char* kSlotList = "PreFiles";
constexpr const char* kCurrentSlot = "PreFilNo";
constexpr const char* kPageList = "FilKanri";
constexpr const char* kPageCounter = "FilNumbr";
constexpr std::uint32_t kNameBytes = 8;
constexpr int kCaptureFlag = 46;
constexpr std::uint8_t kFolderMark = 0x02;
constexpr std::uint16_t kPresWindowType = 220;
constexpr std::uint16_t kRefreshMessage = 16136;

bool HasVar(const char* folder, const char* name, std::uint8_t* type, std::uint8_t* flags) {
    McsAddr record = 0;
    if (McsFindVar(folder, name, type, &record, nullptr, nullptr) != 0) return false;
    if (flags) *flags = McsReadVarRecord(record).flags;
    return true;
}

bool FolderExists(const char* folder) {
    McsAddr entry = 0;
    int index = 0;
    return folder && folder[0] && McsFindFolder(folder, &entry, &index) == 0;
}

// The 8-byte text of a name (shorter names NUL-padded).
void Pad(const char* name, char out[8]) {
    std::memset(out, 0, kNameBytes);
    if (name) std::strncpy(out, name, kNameBytes);
}

bool SameName(const char* a, const char* b) {
    return std::strncmp(a, b, kNameBytes) == 0;
}

// A box, after which a capture gives up its lock.
int CaptureFails(int code) {
    PresErrorBox(code);
    OsCaptureFlag(0);
    return 1;
}

// The page name of the counter, or of the first counter after it that names
// neither a variable of the folder nor a listed page: a counter written back
// or a file from elsewhere must never make a capture overwrite a page. False
// when every name is taken, or when an element of the page list (the
// trailing one included) cannot be found, so that writing into it could land
// elsewhere.
bool FreePageName(const char* folder, int pages, std::uint16_t& counter, char pageName[12]) {
    std::vector<std::string> listed;
    for (int i = 0; i <= pages; ++i) {
        std::uint32_t size = 0;
        McsAddr address = 0;
        int kind = 0;
        if (OsGetListElement(folder, kPageList, i, &size, &address, &kind) != 0) return false;
        char entry[8] = {};
        if (i < pages && OsReadFileEntry(folder, i, entry))
            listed.emplace_back(entry, strnlen(entry, kNameBytes));
    }
    for (std::uint32_t tries = 0; tries <= 0xFFFF; ++tries, ++counter) {
        std::snprintf(pageName, 12, "P%u", unsigned(counter));
        if (HasVar(folder, pageName, nullptr, nullptr)) continue;
        if (std::find(listed.begin(), listed.end(), pageName) != listed.end()) continue;
        return true;
    }
    return false;
}

void EmptyAndDelete(const char* folder) {
    OsDeleteFolderVars(folder, true);
    McsDeleteFolder(folder);
}

int WriteSlot(int slot, const char* name) {
    char padded[8];
    Pad(name, padded);
    return OsWritePreFile(slot, padded);
}

}  // namespace

int OsWritePreFile(int slot, const char name[8]) {
    if (slot < 0 || slot >= kPresSlots) return 0;
    return OsSetListElement(kRegistry, kSlotList, kNameBytes, slot, kMcsKindString,
                            reinterpret_cast<const std::uint8_t*>(name)) == 0;
}

int OsGetFileCount(const char* folder, std::uint16_t* count) {
    std::uint8_t type = 0;
    if (!HasVar(folder, kPageList, &type, nullptr) || type != kMcsTypeList) return 0;
    int elements = 0;
    if (OsGetListCount(folder, kPageList, nullptr, nullptr, nullptr, &elements) != 0) return 0;
    if (elements < 1 || elements > kPresMaxElements) return 0;
    *count = std::uint16_t(elements - 1);
    return 1;
}

int OsReadFileEntry(const char* folder, int index, char name[8]) {
    std::uint32_t size = 0;
    McsAddr address = 0;
    int kind = 0;
    if (OsGetListElement(folder, kPageList, index, &size, &address, &kind) != 0) return 0;
    if (size != kNameBytes || kind != kMcsKindString) return 0;
    return OsReadListElement(folder, kPageList, kNameBytes, index, &kind,
                             reinterpret_cast<std::uint8_t*>(name)) == 0;
}

int OsIsPictureVar(const char* folder, const char* name) {
    std::uint8_t type = 0;
    return HasVar(folder, name, &type, nullptr) && type == kPresPictureType;
}

void PresWritePreFilNo(std::uint8_t slot) {
    std::uint8_t changes[16];
    McsGetChangeBits(changes);
    OsWritePreFilNo(slot);
    McsSetChangeBits(changes);
}

int PresReadPageCounter(const char* folder, std::uint16_t* counter) {
    std::uint8_t type = 0;
    if (!HasVar(folder, kPageCounter, &type, nullptr) || type != kPresNumberType) return 0;
    std::uint8_t bytes[2] = {};
    if (McsReadBytes(folder, kPageCounter, 0, 2, bytes) != 0) return 0;
    *counter = std::uint16_t(bytes[0] | (bytes[1] << 8));
    return 1;
}

int PresWritePageCounter(const char* folder, std::uint16_t counter) {
    const std::uint8_t bytes[2] = {std::uint8_t(counter), std::uint8_t(counter >> 8)};
    return McsWriteBytes(folder, kPageCounter, 0, 2, bytes);
}

// "PreFiles" as a list of 20 8-byte names. A list of another length, or with
// elements that are no 8-byte names, is rebuilt like a missing one.
static bool SlotListWhole() {
    std::uint8_t type = 0;
    if (!HasVar(kRegistry, kSlotList, &type, nullptr) || type != kMcsTypeList) return false;
    int count = 0;
    if (OsGetListCount(kRegistry, kSlotList, nullptr, nullptr, nullptr, &count) != 0 ||
        count != kPresSlots)
        return false;
    for (int i = 0; i < kPresSlots; ++i) {
        std::uint32_t size = 0;
        McsAddr address = 0;
        int kind = 0;
        if (OsGetListElement(kRegistry, kSlotList, i, &size, &address, &kind) != 0 ||
            size != kNameBytes || kind != kMcsKindString)
            return false;
    }
    return true;
}

int PresCheckStorage() {
    std::uint8_t type = 0;
    if (!FolderExists(kRegistry)) return kCasNotFound;
    if (!HasVar(kRegistry, kCurrentSlot, &type, nullptr) || type != kPresNumberType)
        return kCasNotFound;
    return SlotListWhole() ? 0 : kCasNotFound;
}

int PresInitStorage() {
    int result = 0;
    std::uint8_t type = 0, flags = 0;
    for (const char* name : {kCurrentSlot, kSlotList})
        if (HasVar(kRegistry, name, &type, &flags) && (flags & kMcsFlagLocked)) {
            McsUnlockFolder(kRegistry);
            break;
        }
    if (!FolderExists(kRegistry)) {
        int index = 0;
        if (McsCreateFolder(kRegistry, &index) != 0) result = 4;
    }
    if (!HasVar(kRegistry, kCurrentSlot, &type, nullptr) || type != kPresNumberType) {
        McsDeleteVar(kRegistry, kCurrentSlot);
        const std::uint8_t bytes[4] = {kOsNoPresentationFile, 0, 0, 0};
        if (McsStoreVar(kRegistry, kCurrentSlot, kPresNumberType, sizeof bytes, bytes) != 0)
            result = 4;
    }
    if (!SlotListWhole()) {
        McsDeleteVar(kRegistry, kSlotList);
        char folder[9] = {}, name[9] = {};
        std::strcpy(folder, kRegistry);
        std::strcpy(name, kSlotList);
        if (OsCreateList(folder, name, kNameBytes, kPresSlots, kMcsKindString) != 0) {
            result = 4;
        } else {
            const char zeros[8] = {};
            for (int i = 0; i < kPresSlots; ++i) OsWritePreFile(i, zeros);
        }
        PresWritePreFilNo(kOsNoPresentationFile);
    }
    return result;
}

int PresCaptureScreen(char folder[8], char page[8], int blank) {
    if (OsCaptureFlag(-1) == 1) return 1;
    OsBusyBegin();
    std::uint8_t slot = kOsNoPresentationFile;
    if (OsReadPreFilNo(&slot) != 0) return 1;
    char name[12] = {};
    OsReadPreFile(slot, name);
    if (!FolderExists(name)) return 1;
    if (!OsIsFileFolder(name)) return CaptureFails(PresBox::kCaptureFailed);
    if (OsIsFileFolderLocked(name)) return CaptureFails(PresBox::kLocked);
    std::uint16_t pages = 0;
    if (!OsGetFileCount(name, &pages)) return CaptureFails(PresBox::kCaptureFailed);
    const int count = pages + 1;
    if (count > kPresMaxPages) return CaptureFails(PresBox::kPageLimit);
    std::uint16_t counter = 0;
    if (!PresReadPageCounter(name, &counter)) return CaptureFails(PresBox::kCaptureFailed);
    char pageName[12] = {};
    if (!FreePageName(name, pages, counter, pageName)) return CaptureFails(PresBox::kCaptureFailed);
    if (GuiCaptureScreenToPicture(name, pageName, blank) != 0)
        return CaptureFails(PresBox::kInsufficientMemory);
    char padded[8];
    Pad(pageName, padded);
    if (OsSetListElement(name, kPageList, kNameBytes, count - 1, kMcsKindString,
                         reinterpret_cast<const std::uint8_t*>(padded)) != 0) {
        const GuiPresentationManager* pm = GuiGetPresentationManager();
        if (!pm || pm->ModalCount() == 0) PresErrorBox(PresBox::kCaptureFailed);
        OsCaptureFlag(0);
        return 1;
    }
    if (const int code = OsInsertListElement(name, kPageList, kNameBytes, count, kMcsKindString))
        return CaptureFails(code);
    if (const int code = PresWritePageCounter(name, std::uint16_t(counter + 1)))
        return CaptureFails(code);
    if (OsApplication* app = OsCurrentApplication())
        if (OsAppView* main = app->MainWindow(); main && main->TypeCode() == kPresWindowType)
            if (GuiMessageQueue* queue = GuiGetMessageQueue()) {
                GuiMessage m;
                m.type = kRefreshMessage;
                m.target = main;
                queue->Push(m);
            }
    std::memcpy(folder, name, kNameBytes);
    std::memcpy(page, padded, kNameBytes);
    OsCaptureFlag(0);
    return 0;
}

int PresCaptureCommand() {
    if (OsGetSetupFlag(kCaptureFlag) != 1) return 0;
    char folder[8], page[8];
    return PresCaptureScreen(folder, page, 0);
}

int PresSetFileName(const char* name, int slot) {
    if (slot < 0 || slot >= kPresSlots) return 1;
    if (!name || !name[0]) {
        PresErrorBox(PresBox::kDomain);
        return 1;
    }
    if (OsCheckVarNameBox(name) != 0) return 1;
    if (PresInitStorage() != 0) {
        PresErrorBox(PresBox::kInsufficientMemory);
        return 1;
    }
    char wanted[8];
    Pad(name, wanted);
    char own[9] = {};
    const bool renaming = OsReadPreFile(slot, own) != 0;
    bool heldElsewhere = false;
    for (int i = 0; i < kPresSlots; ++i) {
        char other[9] = {};
        if (i != slot && OsReadPreFile(i, other) && SameName(other, wanted)) heldElsewhere = true;
    }
    char terminated[9] = {};
    std::memcpy(terminated, wanted, kNameBytes);
    if (renaming) {
        if (SameName(own, wanted)) return 0;
        if (heldElsewhere) {
            PresErrorBox(PresBox::kDuplicateName);
            return 1;
        }
        if (const int code = McsRenameFolder(own, terminated)) {
            PresErrorBox(code);
            return 1;
        }
        if (!OsWritePreFile(slot, wanted)) return 1;
        PresWritePreFilNo(std::uint8_t(slot));
        return 0;
    }
    if (FolderExists(terminated)) {
        if (heldElsewhere || !OsIsFileFolder(terminated)) {
            PresErrorBox(PresBox::kDuplicateName);
            return 1;
        }
    } else {
        if (heldElsewhere) {
            PresErrorBox(PresBox::kDuplicateName);
            return 1;
        }
        int index = 0;
        if (const int code = McsCreateFolder(terminated, &index)) {
            PresErrorBox(code);
            return 1;
        }
        char folder[9] = {}, list[9] = {};
        std::memcpy(folder, terminated, sizeof folder);
        std::strcpy(list, kPageList);
        if (OsCreateList(folder, list, kNameBytes, 1, kMcsKindString) != 0) {
            EmptyAndDelete(terminated);
            PresErrorBox(PresBox::kInsufficientMemory);
            return 1;
        }
        const std::uint8_t counter[4] = {1, 0, 0, 0};
        if (const int code =
                McsStoreVar(terminated, kPageCounter, kPresNumberType, sizeof counter, counter)) {
            EmptyAndDelete(terminated);
            PresErrorBox(code);
            return 1;
        }
    }
    if (!OsWritePreFile(slot, wanted)) {
        PresErrorBox(PresBox::kInsufficientMemory);
        return 1;
    }
    PresWritePreFilNo(std::uint8_t(slot));
    return 0;
}

int PresDeleteFile(int slot) {
    OsBusyBegin();
    char name[9] = {};
    if (!OsReadPreFile(slot, name)) return 0;
    WriteSlot(slot, nullptr);
    PresWritePreFilNo(kOsNoPresentationFile);
    if (!FolderExists(name)) return 0;
    if (OsDeleteFolderVars(name, true) != 0 || McsDeleteFolder(name) != 0) return 1;
    HostPollBreak();
    return 0;
}

void PresForEachFile(std::uint8_t* freeSlot, PresFolderCallback callback) {
    for (int i = 0; i < kPresSlots; ++i) {
        char name[9] = {};
        if (OsReadPreFile(i, name) && OsIsFileFolder(name)) {
            if (callback) callback(name);
        } else if (*freeSlot == kOsNoPresentationFile) {
            *freeSlot = std::uint8_t(i);
        }
    }
}

void PresMarkFolder(const char* folder) {
    std::uint8_t flags = 0;
    if (McsGetFolderFlags(folder, &flags) == 0)
        McsSetFolderFlags(folder, std::uint8_t(flags | kFolderMark));
}

void PresUnmarkFolder(const char* folder) {
    std::uint8_t flags = 0;
    if (McsGetFolderFlags(folder, &flags) == 0)
        McsSetFolderFlags(folder, std::uint8_t(flags & ~kFolderMark));
}

void PresUnmarkAll() {
    std::uint8_t ignored = kOsNoPresentationFile;
    PresForEachFile(&ignored, PresUnmarkFolder);
}

std::uint8_t PresAdoptFolders() {
    std::uint8_t first = kOsNoPresentationFile;
    PresForEachFile(&first, PresMarkFolder);
    if (first != kOsNoPresentationFile) {
        // Every free or stale slot, in order: each unregistered file folder
        // takes the next one, and the last slot takes whatever remains.
        std::vector<int> slots;
        for (int i = first; i < kPresSlots; ++i) {
            char name[9] = {};
            if (!OsReadPreFile(i, name) || !OsIsFileFolder(name)) slots.push_back(i);
        }
        std::size_t next = 0;
        for (int index = 1; index <= kMcsFolderCount; ++index) {
            McsAddr entry = 0;
            if (McsFolderByIndex(index, &entry) != 0) continue;
            const McsFolderEntry e = McsReadFolderEntry(entry);
            char name[9] = {};
            std::memcpy(name, e.name, kNameBytes);
            if (!name[0] || name[0] == '@' || std::strcmp(name, "system") == 0 || e.count == 0)
                continue;
            if ((e.flags & kFolderMark) || !OsIsFileFolder(name)) continue;
            WriteSlot(slots[next], name);
            if (next + 1 < slots.size()) ++next;
        }
    }
    PresUnmarkAll();
    return first;
}

}  // namespace tl
