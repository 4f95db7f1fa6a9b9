#include "apps/system/sys_usage.h"

#include <cstring>

#include "base/host_flash.h"
#include "base/mcs_store.h"
#include "base/os_var_services.h"
#include "gui/gui_meter.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_progress_box.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "os/os_app_data.h"
#include "os/os_languages.h"
#include "os/os_messages.h"

namespace tl {

namespace {

constexpr std::uint32_t kBlock = 512;

}  // namespace

// ---- the progress window ----

SysProgressWindow::SysProgressWindow(bool show) {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (!show || pm == nullptr) return;
    box_ = new GuiProgressBox(OsMessageText(138), OsMessageText(142), 0, 0, kMeterStyle, nullptr,
                              nullptr);
    pm->Add(box_, true);
}

SysProgressWindow::~SysProgressWindow() {
    if (box_ == nullptr) return;
    GuiDestroyObject(GuiGetPresentation(), box_);
}

void SysProgressWindow::Set(int percent) {
    if (box_ == nullptr) return;
    GuiScreen* screen = GuiGetScreen();
    if (screen) screen->BeginDraw(box_->Meter());
    box_->Meter()->SetValue(std::int16_t(percent), true);
    if (screen) screen->EndDraw();
}

const SysDataKind kSysDataKinds[27] = {
    {58, "Setup"},
    {1002, "Graph Sheet 2D"},
    {1003, "Graph Sheet 3D"},
    {1004, "Graph Summary"},
    {155, "View Window"},
    {156, "View Window 3D"},
    {675, "Factor"},
    {21, "Table"},
    {1005, "Conics Eq"},
    {4, "Sequence"},
    {1581, "Diff Eq Graph"},
    {1006, "Stat List"},
    {1007, "Stat Result"},
    {1008, "Numeric Solve"},
    {1009, "Ans Memory"},
    {1010, "Random Value"},
    {1011, "Main History"},
    {1012, "User Defined"},
    {942, "Library"},
    {0, "Nofo"},
    {9, "Geometry"},
    {1416, "Spreadsheet"},
    {1522, "Finance"},
    {1409, "Verify"},
    {12, "System"},
    // The registry spells it so.
    {1013, "Clipboad"},
    {0, ""},
};

std::uint32_t SysRoundToBlock(std::uint32_t bytes) {
    const std::uint64_t rounded = (std::uint64_t(bytes) + kBlock - 1) / kBlock * kBlock;
    return rounded > 0xFFFFFFFFu ? 0xFFFFFE00u : std::uint32_t(rounded);
}

std::uint32_t SysFlashFree() {
    const std::int32_t free = std::int32_t(HostFlashFreeSpace());
    return free < 0 ? 0 : std::uint32_t(free);
}

void SysUsageItem::ComputeSize(std::uint32_t bytes) {
    switch (kind) {
        case kSysKindNotefolio:
        case kSysKindLanguage:
            size = SysRoundToBlock(bytes);
            return;
        case kSysKindAddIn:
            // The virtual handheld reports no add-in sizes.
            size = SysRoundToBlock(0);
            return;
        default:
            break;
    }
    if (name == "System")
        size = bytes;
    else if (name == "Library")
        size = OsLibraryBytes();
    else if (name == "User Defined")
        size = OsUserDataBytes();
    else
        size = OsAppDataSize(name.c_str());
}

std::string SysUsageItem::DisplayName() const {
    if (caption != kSysNoCaption) {
        const char* text = OsGetMessage(caption);
        if (text && *text) return text;
    }
    return name;
}

// ---- main memory ----

SysMemoryUsageList::SysMemoryUsageList(bool showProgress) {
    int count = 0;
    while (count < 4095 && kSysDataKinds[count].name[0]) ++count;
    SysProgressWindow progress(showProgress);
    std::uint32_t sum = 0;
    for (int i = 0; i < count; ++i) {
        progress.Set(i * 100 / count);
        SysUsageItem item;
        item.kind = kSysKindData;
        item.name = kSysDataKinds[i].name;
        item.caption = kSysDataKinds[i].caption;
        item.ComputeSize(0);
        sum += item.size;
        items_.push_back(std::move(item));
    }
    std::uint32_t total = 0, used = 0, free = 0;
    McsGetMemoryStatus(&total, &used, &free);
    free_ = free;
    for (SysUsageItem& item : items_) {
        if (item.name != "System") continue;
        item.size = used > sum ? used - sum : 0;
        item.isProtected = 1;
    }
}

void SysMemoryUsageList::ReadFree() {
    std::uint32_t total = 0, used = 0, free = 0;
    McsGetMemoryStatus(&total, &used, &free);
    free_ = free;
}

void SysMemoryUsageList::DeleteKind(int index) {
    if (index < 0 || index >= Count()) return;
    SysUsageItem& item = items_[std::size_t(index)];
    if (item.name == "User Defined")
        OsResetUserFolders();
    else if (item.name == "Library")
        OsEmptyFolder(kOsWellKnownNames[kOsNameLibrary]);
    else if (item.name != "System")
        OsAppDataList::Load(item.name.c_str());
    if (item.name != "System") item.ComputeSize(0);
    ReadFree();
}

// ---- add-ins and languages ----

SysAddInList::SysAddInList(bool showProgress) {
    SysProgressWindow progress(showProgress);
    // The virtual handheld has no add-in applications to list.
    free_ = SysFlashFree();
}

SysLanguageUsageList::SysLanguageUsageList(bool showProgress) {
    SysProgressWindow progress(showProgress);
    OsLanguageList list;
    const int count = OsListLanguages(list);
    const int current = OsGetLanguage() >= 0 ? OsGetLanguage() : list.current;
    for (int i = 0; i < count && i < kOsLanguageCount; ++i) {
        progress.Set(i * 100 / count);
        const int entry = list.positions[std::size_t(i)];
        if (entry < 0 || entry >= kOsLanguageCount) continue;
        const OsLanguageEntry& e = list.entries[std::size_t(entry)];
        SysUsageItem item;
        item.kind = kSysKindLanguage;
        item.name = e.nativeName;
        // Built-in languages carry no data of their own.
        item.ComputeSize(0);
        item.isProtected = e.number == 0 || i == current ? 1 : 0;
        items_.push_back(std::move(item));
    }
    free_ = SysFlashFree();
}

// ---- Notefolio documents ----

namespace {

// The names a search of the pattern finds, in the store's order.
std::vector<std::string> FindAll(const std::string& pattern) {
    std::vector<std::string> names;
    char name[kFlashFindNameBytes] = {};
    std::int32_t search = 0;
    std::uint32_t size = 0;
    int type = 0;
    if (HostFlashFindFirstBrief(pattern.c_str(), &search, name, &size, &type) != 0) return names;
    do {
        names.emplace_back(name, strnlen(name, sizeof name));
    } while (HostFlashFindNextBrief(search, name, &size, &type) == 0);
    HostFlashFindClose(search);
    return names;
}

std::uint32_t FileSize(const std::string& path) {
    const std::int32_t handle = HostFlashOpen(path.c_str(), kFlashOpenRead);
    if (handle < 0) return 0;
    const std::int32_t size = HostFlashHandleSize(handle);
    HostFlashClose(handle);
    return size < 0 ? 0 : std::uint32_t(size);
}

}  // namespace

SysNotefolioFileList::SysNotefolioFileList() {
    for (const std::string& folder : FindAll("*.NFQ")) {
        for (const std::string& file : FindAll(folder + "\\*.NFX")) {
            SysNotefolioDoc doc;
            doc.folder = folder;
            doc.file = file;
            doc.size = FileSize(doc.Path());
            docs_.push_back(std::move(doc));
        }
    }
}

SysNotefolioList::SysNotefolioList(bool showProgress) {
    (void)showProgress;
    for (const SysNotefolioDoc& doc : files_.Docs()) {
        SysUsageItem item;
        item.kind = kSysKindNotefolio;
        item.name = doc.Path();
        item.ComputeSize(doc.size);
        items_.push_back(std::move(item));
    }
    free_ = SysFlashFree();
}

bool SysNotefolioList::DeleteDoc(int index) {
    if (index < 0 || index >= Count() || index >= files_.Count()) return false;
    if (HostFlashDelete(files_.Docs()[std::size_t(index)].Path().c_str()) != 0) return false;
    files_.Docs().erase(files_.Docs().begin() + index);
    items_.erase(items_.begin() + index);
    free_ = SysFlashFree();
    return true;
}

void SysNotefolioList::DeleteAll() {
    for (int i = Count() - 1; i >= 0; --i) DeleteDoc(i);
    // A refused folder stays; the others go on.
    for (const std::string& folder : FindAll("*.NFQ")) HostFlashDelete(folder.c_str());
    free_ = SysFlashFree();
}

SysNotefolioKeeper::SysNotefolioKeeper() {
    for (const std::string& folder : FindAll("*.NFQ")) {
        folders_.push_back(folder);
        for (const std::string& name : FindAll(folder + "\\*")) {
            File file;
            file.path = folder + "\\" + name;
            const std::int32_t handle = HostFlashOpen(file.path.c_str(), kFlashOpenRead);
            if (handle < 0) continue;
            const std::int32_t size = HostFlashHandleSize(handle);
            if (size > 0) {
                file.bytes.resize(std::size_t(size));
                const std::int32_t read = HostFlashRead(handle, file.bytes.data(), size);
                file.bytes.resize(read > 0 ? std::size_t(read) : 0);
            }
            HostFlashClose(handle);
            files_.push_back(std::move(file));
        }
    }
}

void SysNotefolioKeeper::Restore() const {
    for (const std::string& folder : folders_) HostFlashCreateFolder(folder.c_str());
    for (const File& file : files_) {
        HostFlashCreateFile(file.path.c_str());
        const std::int32_t handle = HostFlashOpen(file.path.c_str(), kFlashOpenWrite);
        if (handle < 0) continue;
        if (!file.bytes.empty()) HostFlashWrite(handle, file.bytes.data(), std::int32_t(file.bytes.size()));
        HostFlashClose(handle);
    }
}

// ---- size texts ----

void SysFormatSize(std::uint32_t n, std::string& number, std::string& unit) {
    const auto up = [](std::uint32_t value, std::uint32_t step) {
        return std::to_string((std::uint64_t(value) + step - 1) / step);
    };
    if (n <= 999) {
        number = std::to_string(n);
        unit = " ";
    } else if (n <= 999999) {
        number = up(n, 1000);
        unit = OsMessageText(1026);
    } else if (n <= 999999999) {
        number = up(n, 1000000);
        unit = OsMessageText(1027);
    } else {
        number = "OV";
        unit = "-";
    }
}

void SysFormatItemSize(const SysUsageItem& item, std::string& number, std::string& unit) {
    const bool flash = item.kind != kSysKindData;
    SysFormatSize(flash && item.size > 0 && item.size < 1000 ? 1000 : item.size, number, unit);
}

}  // namespace tl
