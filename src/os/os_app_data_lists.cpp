#include <cstring>
#include <string>

#include "base/mb_text.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "os/os_app_data.h"

namespace tl {

namespace {

constexpr const char* kFolder = "@REV3";

std::string Code(std::uint16_t code) {
    return std::string{char(code >> 8), char(code & 0xFF)};
}

std::string Range(std::uint16_t from, std::uint16_t to) {
    return Code(from) + "~" + Code(to);
}

std::string Quoted(const char* folder, const char* name) {
    return std::string("\"") + folder + "\\" + name + "\"";
}

std::string Part(const char* name) {
    return std::string("(") + name + ")";
}

std::string Join(std::initializer_list<std::string> elements) {
    std::string out;
    for (const std::string& e : elements) {
        if (!out.empty()) out += ',';
        out += e;
    }
    return out;
}

struct Entry {
    const char* category;
    const char* item;
    std::string dataList;
};

struct List {
    const char* name;
    std::vector<Entry> entries;
};

// Built on first use: the table holds texts made at run time.
const std::vector<List>& Lists() {
    static const std::vector<List> lists = {
        {"Setup",
         {{"Setup", "Setup",
           Join({Quoted("system", "StupList"), Quoted("system", "StupPict"),
                 Quoted("system", "StupFLG1"), Part("StupFLG2"), Part("shiftK")})}}},
        {"Graph",
         {{"Graph", "Graph Sheet 2D",
           Join({Part("Sheet"), Range(0xE426, 0xE42B), Code(0xE430), Code(0xE431), Code(0xE433),
                 Code(0xE434), Code(0xE435), Part("f1-f100"), Part("Modify"), Part("Graph2D")})},
          {"Graph", "Graph Sheet 3D",
           Join({Part("Sheet3D"), Code(0xE432), Part("z1-z100"), Part("Graph3D")})},
          {"Graph", "Graph Summary", Part("summary")},
          {"Graph", "View Window", Join({Range(0xE41A, 0xE423), Code(0xE4D0), Part("ViewWindow")})},
          {"Graph", "View Window 3D", Join({Range(0xE410, 0xE419), Range(0xE4D7, 0xE4DB)})},
          {"Graph", "Factor", Join({Code(0xE424), Code(0xE425)})},
          {"Graph", "Table", Join({Code(0xE42F), Code(0xE42C), Code(0xE42D), Code(0xE42E)})},
          {"Graph", "Conics Eq", Code(0xE45C)},
          {"Graph", "Sequence",
           Join({Code(0xE447), Code(0xE445), Code(0xE446), Code(0xE448), Code(0xE452), Code(0xE453),
                 Code(0xE454), Range(0xE449, 0xE451), Part("an-cn+2"), Part("seq_hist"),
                 Part("Sequence")})}}},
        {"Stat",
         {{"Setup", "Setup", Join({Quoted("system", "STATSYS"), Quoted("system", "LISTSYS")})},
          {"Stat", "Stat List",
           Join({Quoted("system", "STATSYS"), Quoted("system", "LISTSYS"), Range(0xE45D, 0xE462)})},
          {"Stat", "Stat Result",
           Join({Code(0xE463), Range(0xE464, 0xE475), Part("IntrnalCodeS")})}}},
        {"Solve", {{"Solve", "Numeric Solve", Part("NumericSolveData")}}},
        {"Runcas",
         {{"Runcas", "Ans Memory", Part("ANSMEM")},
          {"Runcas", "Main History", Part("HISTRY")},
          {"Runcas", "Nofo", Part("NFX_TEMP")},
          {"Runcas", "Geometry", Part("GEO_TEMP")},
          {"Runcas", "Diff Eq Graph", Part("DEQ_TEMP")},
          {"Runcas", "Clipboad", Part("CLIP")},
          {"Runcas", "Spreadsheet", Part("SS_TEMP")},
          {"Runcas", "Finance", Part("FIN_TEMP")},
          {"Runcas", "Verify", Part("VER_TEMP")}}},
        {"Calc", {{"Calc", "Random Value", Part("CalRandom")}}},
    };
    return lists;
}

// A tag line is padded to a multiple of 4 with 1 to 4 zero bytes.
void AppendTag(std::vector<std::uint8_t>& out, const char* tag) {
    const std::size_t n = std::strlen(tag);
    out.insert(out.end(), tag, tag + n);
    out.insert(out.end(), 4 - n % 4, 0);
}

// An entry's text, its terminator and 1 to 4 further zero bytes.
void AppendEntry(std::vector<std::uint8_t>& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
    out.insert(out.end(), 4 - (text.size() + 1) % 4, 0);
}

std::vector<std::uint8_t> Header() {
    // Two 16-bit words, 1 then 0, in the main memory's own (little-endian) order.
    std::vector<std::uint8_t> out = {1, 0, 0, 0};
    AppendTag(out, "<LINK>");
    return out;
}

int Append(const char* name, const std::vector<std::uint8_t>& bytes) {
    std::uint32_t size = 0;
    if (int r = McsFindVar(kFolder, name, nullptr, nullptr, nullptr, &size)) return r;
    return McsInsertBytes(kFolder, name, size, std::uint32_t(bytes.size()), bytes.data());
}

const List* FindList(const char* name) {
    for (const List& list : Lists())
        if (std::strcmp(list.name, name) == 0) return &list;
    return nullptr;
}

std::string EntryText(const Entry& e) {
    return std::string(e.category) + "\t" + e.item + "\t" + e.dataList;
}

// Deletes and re-creates the list entry by entry; a failure leaves it
// incomplete, and reading then sees fewer entries.
int Build(const List& list) {
    McsDeleteVar(kFolder, list.name);
    const std::vector<std::uint8_t> header = Header();
    if (int r = McsStoreVar(kFolder, list.name, kOsTypeLinkList, std::uint32_t(header.size()),
                            header.data()))
        return r;
    for (const Entry& e : list.entries)
        if (int r = OsAppendAppDataEntry(list.name, EntryText(e))) return r;
    std::vector<std::uint8_t> tail;
    AppendTag(tail, "</LINK>");
    if (int r = Append(list.name, tail)) return r;
    return Append(list.name, {0xFF, 0xFF, 0xFF, 0xFF});
}

}  // namespace

int OsAppDataCategoryNumber(const char* name) {
    static constexpr const char* kNames[] = {"Graph", "Stat", "Runcas", "Solve", "Calc", "Setup"};
    for (int i = 0; i < 6; ++i)
        if (MbStrCompareNoCase(name, kNames[i]) == 0) return i + 1;
    return kOsCategoryNone;
}

int OsAppendAppDataEntry(const char* listName, const std::string& text) {
    if (text.size() > kOsLinkTextMax) return 0;
    std::vector<std::uint8_t> bytes;
    AppendEntry(bytes, text);
    return Append(listName, bytes);
}

int OsRegisterAppData() {
    int first = 0;
    for (const List& list : Lists()) {
        const int r = Build(list);
        if (first == 0) first = r;
    }
    return first;
}

int OsRegisterAppDataList(const char* listName) {
    const List* list = FindList(listName);
    return list ? Build(*list) : 0;
}

}  // namespace tl
