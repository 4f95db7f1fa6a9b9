// The application-data registry: for every user-visible data item, which
// variables make it up, kept as "LINK" lists (type 85) in "@REV3", one per
// category. Two operations run over it: reset (the item's data back to its
// defaults) and size (the bytes it occupies).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tl {

inline constexpr std::uint8_t kOsTypeLinkList = 85;
// More list variables than this in "@REV3" switch the registry off.
inline constexpr int kOsMaxLinkLists = 299;
// The longest entry or line text.
inline constexpr std::size_t kOsLinkTextMax = 255;
// What one variable's record costs beside its data.
inline constexpr std::uint32_t kOsVarRecordCost = 20;

enum OsAppDataCategory : int {
    kOsCategoryNone = 0,
    kOsCategoryGraph = 1,
    kOsCategoryStat = 2,
    kOsCategoryRuncas = 3,
    kOsCategorySolve = 4,
    kOsCategoryCalc = 5,
    kOsCategorySetup = 6,
};
// Compared without case; 0 for any other name.
int OsAppDataCategoryNumber(const char* name);

// Builds the six lists afresh (Setup, Graph, Stat, Solve, Runcas, Calc); the
// first main-memory failure, 0 when all were built.
int OsRegisterAppData();
// Builds one of the six lists afresh; 0 for another name (nothing done).
int OsRegisterAppDataList(const char* listName);
// Appends an entry's text (category, tab, item, tab, item list) to a
// list being built; a text longer than 255 bytes is not added (0).
int OsAppendAppDataEntry(const char* listName, const std::string& text);

// One entry's three fields.
struct OsAppDataEntry {
    std::string category;
    std::string item;
    std::string dataList;
};

// Reads one list variable: its data is copied first, so resets that move the
// main memory cannot disturb the reading, and every line and field read stays
// inside that copy.
class OsAppDataList {
public:
    explicit OsAppDataList(const char* listName);
    // A list parsed from its stored bytes.
    OsAppDataList(const char* listName, const std::uint8_t* data, std::uint32_t size);

    const std::string& ListName() const { return name_; }
    // The next entry between the "LINK" and "/LINK" tags; false at the end.
    bool Next();
    const std::string& Category() const { return entry_.category; }
    const std::string& Item() const { return entry_.item; }
    const std::string& DataList() const { return entry_.dataList; }

    // Resets every entry whose item is the given one (without case), or
    // every entry for null: the "Setup" list first, then the others in the
    // main memory's order.
    static void Load(const char* item);

private:
    bool NextLine(std::string& line);

    std::string name_;
    std::vector<std::uint8_t> data_;
    std::size_t pos_ = 4;  // past the header
    bool inList_ = false;
    bool ended_ = false;
    OsAppDataEntry entry_;
};

// Splits an entry line at its tabs; false when it has no fields.
bool OsSplitAppDataEntry(const std::string& line, OsAppDataEntry& out);

enum class OsAppDataMode { kReset, kSize };
// Runs the item list of an entry. Returns false when an element is
// malformed (the elements before it were acted on); `size` accumulates the
// bytes in size mode.
bool OsRunAppDataSpec(const OsAppDataEntry& entry, OsAppDataMode mode, std::uint32_t* size);

// The bytes of every entry of the item over all lists.
std::uint32_t OsAppDataSize(const char* item);
// Resets every item, records the current OS version and the measurement
// defaults of Geometry. Answers 0.
int OsResetAllAppData();
// The Graph category's named parts.
void OsResetGraphAppData(const char* item, const char* name);

}  // namespace tl
