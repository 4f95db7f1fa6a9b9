// What occupies the handheld's memory, by page of the System application:
// the data kinds of main memory, add-in applications, Notefolio documents in
// the flash store and message languages; their sizes and their deletion.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tl {

inline constexpr std::int32_t kSysNoCaption = -1;

enum SysUsageKind : std::int32_t {
    kSysKindData = 0,
    kSysKindNotefolio = 1,
    kSysKindAddIn = 2,
    kSysKindLanguage = 3,
};

struct SysUsageItem {
    std::uint8_t isProtected = 0;  // never checked, never deleted
    std::int32_t kind = kSysKindData;
    std::string name;
    std::int32_t caption = kSysNoCaption;  // message shown in place of the name
    std::uint32_t size = 0;

    // The size from the kind and name; bytes counts for the kinds that
    // carry their own size (documents, languages).
    void ComputeSize(std::uint32_t bytes);
    // The text a row shows: the caption's message, else the name.
    std::string DisplayName() const;
};

// One row of the data-kind table: the caption message and the data-kind
// name of the application-data registry.
struct SysDataKind {
    std::int32_t caption;
    const char* name;
};
// The 26 kinds, closed by an entry with an empty name.
extern const SysDataKind kSysDataKinds[27];

// Rounded up to whole 512-byte blocks, as the flash store allocates.
std::uint32_t SysRoundToBlock(std::uint32_t bytes);
// The flash store's free bytes; 0 when it answers a negative value.
std::uint32_t SysFlashFree();

class GuiProgressBox;

// The "Now calculating" window that the lists show on the screen while they
// are built (nothing when not asked); it goes with the object.
class SysProgressWindow {
public:
    static constexpr std::uint16_t kMeterStyle = 0x1102;
    explicit SysProgressWindow(bool show);
    ~SysProgressWindow();
    SysProgressWindow(const SysProgressWindow&) = delete;
    SysProgressWindow& operator=(const SysProgressWindow&) = delete;
    // The meter at percent (0 to 100), drawn at once.
    void Set(int percent);
    GuiProgressBox* Box() const { return box_; }

private:
    GuiProgressBox* box_ = nullptr;
};

class SysUsageList {
public:
    virtual ~SysUsageList() = default;
    std::vector<SysUsageItem>& Items() { return items_; }
    const std::vector<SysUsageItem>& Items() const { return items_; }
    int Count() const { return int(items_.size()); }
    std::uint32_t FreeBytes() const { return free_; }
    // The flash store's free bytes again.
    void ReadFlashFree() { free_ = SysFlashFree(); }

protected:
    std::vector<SysUsageItem> items_;
    std::uint32_t free_ = 0;
};

class SysMemoryUsageList : public SysUsageList {
public:
    // With showProgress a meter follows the building.
    explicit SysMemoryUsageList(bool showProgress);
    // Deletes the data of one kind, then recomputes that row and the free bytes.
    void DeleteKind(int index);
    void ReadFree();
};

class SysAddInList : public SysUsageList {
public:
    explicit SysAddInList(bool showProgress);
};

class SysLanguageUsageList : public SysUsageList {
public:
    explicit SysLanguageUsageList(bool showProgress);
};

struct SysNotefolioDoc {
    std::string folder;
    std::string file;
    std::uint32_t size = 0;
    std::string Path() const { return folder + "\\" + file; }
};

// Every ".NFX" file in every ".NFQ" folder of the flash store, folders and
// files in the store's search order.
class SysNotefolioFileList {
public:
    SysNotefolioFileList();
    std::vector<SysNotefolioDoc>& Docs() { return docs_; }
    int Count() const { return int(docs_.size()); }

private:
    std::vector<SysNotefolioDoc> docs_;
};

class SysNotefolioList : public SysUsageList {
public:
    explicit SysNotefolioList(bool showProgress);
    SysNotefolioFileList& Files() { return files_; }
    // Deletes the document of row index; false when the store refuses (the
    // row stays).
    bool DeleteDoc(int index);
    // Every document, then every ".NFQ" folder.
    void DeleteAll();

private:
    SysNotefolioFileList files_;
};

// The Notefolio folders and documents with their bytes, taken before a
// main-memory reset whose store reset would empty the flash store too, and
// put back after it.
class SysNotefolioKeeper {
public:
    SysNotefolioKeeper();
    void Restore() const;

private:
    struct File {
        std::string path;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::string> folders_;
    std::vector<File> files_;
};

// Size texts of a row: up to 999 the bytes and a blank; then kilobytes and
// megabytes rounded up ("K", "M"); beyond that "OV" and "-".
void SysFormatSize(std::uint32_t bytes, std::string& number, std::string& unit);
// A row's size texts: flash-store items, kept in whole 512-byte blocks, show
// at least one kilobyte (a 1-byte document reads "1" "K").
void SysFormatItemSize(const SysUsageItem& item, std::string& number, std::string& unit);

}  // namespace tl
