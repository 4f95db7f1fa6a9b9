#include "apps/program/commands/prg_cmd_setup.h"

#include <cstring>
#include <string>

#include "algebra/kernel/cas_modes.h"
#include "apps/program/commands/prg_graph_refresh.h"
#include "apps/program/prg_args.h"
#include "apps/program/prg_codes.h"
#include "base/mcs_list.h"
#include "base/mcs_status.h"
#include "base/mcs_store.h"
#include "base/os_var_services.h"
#include "base/setup_flags.h"
#include "os/os_fin_settings.h"
#include "os/prg_status_error.h"

namespace tl {

namespace {

// Keyword tokens as the argument's two bytes.
constexpr std::uint16_t kOn = 0xE8B9;
constexpr std::uint16_t kOff = 0xE8B8;
constexpr std::uint16_t kNumber = 0xE929;
constexpr std::uint16_t kBox = 0xE8BF;
constexpr std::uint16_t kStepDisp = 0xE8E4;
constexpr std::uint16_t kTableInput = 0xE8E6;
constexpr std::uint16_t kVWin = 0xE896;
constexpr std::uint16_t kList1 = 0xE45D;
constexpr std::uint16_t kList6 = 0xE462;

constexpr std::uint8_t kTypeList = 10;
constexpr std::uint32_t kNameElementBytes = 12;

enum class After { kNothing, kRepostTable, kRepostSequence };

struct KeywordCommand {
    std::uint16_t token;
    int flag;
    std::uint16_t third;  // a third keyword worth 2, or 0
    bool inverted;        // On stores 0, Off 1
    After after;
};

constexpr KeywordCommand kKeywordCommands[] = {
    {0xE8BA, 23, 0, false, After::kNothing},          // SetDispGCon
    {0xE8BB, 24, 0, true, After::kNothing},           // SetStatWinAuto
    {0xE8BC, 16, kNumber, false, After::kNothing},    // SetAxes
    {0xE8BD, 28, kBox, false, After::kNothing},       // SetAxes3D
    {0xE8C2, 14, 0, false, After::kNothing},          // SetCoord
    {0xE8C8, 22, 0, false, After::kRepostTable},      // SetDeriv
    {0xE8CA, 13, 0, false, After::kNothing},          // SetFunc
    {0xE8CB, 15, 0, false, After::kNothing},          // SetGrid
    {0xE8CD, 17, 0, false, After::kNothing},          // SetLabel
    {0xE8CE, 29, 0, false, After::kNothing},          // SetLabel3D
    {0xE8CF, 18, 0, false, After::kNothing},          // SetLeadCursor
    {0xE8D4, 26, kStepDisp, false, After::kNothing},  // SetSequence
    {0xE8D5, 21, 0, false, After::kNothing},          // SetSimulGraph
    {0xE8D8, 7, 0, false, After::kRepostSequence},    // the x-display setting
    {0xE91B, 10, 0, false, After::kNothing},          // SetSmryTableQD
};

struct DigitCommand {
    std::uint16_t token;
    char low, high;  // the digits allowed
    int firstFlag;   // set to firstValue, then secondFlag to the digit - offset
    int firstValue;  // -1: no first flag
    int secondFlag;
    int offset;
};

constexpr DigitCommand kDigitCommands[] = {
    {0xE8C9, '0', '9', 0, 1, 1, 0},   // SetFix
    {0xE8D3, '0', '9', 0, 2, 1, 0},   // SetSci
    {0xE8D0, '1', '2', 0, 0, 1, 0},   // SetNormal
    {0xE8C0, '2', '4', -1, 0, 6, 2},  // SetCellWidth
};

// Commands without an argument: a flag, or a Financial byte (flag -1).
struct PlainCommand {
    std::uint16_t token;
    int flag;
    int position;  // the Financial byte when flag is -1
    std::uint8_t value;
};

constexpr PlainCommand kPlainCommands[] = {
    {0xE8C7, 2, 0, 0},   // SetDegree
    {0xE8D1, 2, 0, 1},   // SetRadian
    {0xE92A, 2, 0, 2},   // SetGrad
    {0xE8D2, 3, 0, 1},   // SetReal
    {0xE8C1, 3, 0, 2},   // SetComplex
    {0xE8D6, 4, 0, 0},   // SetStandard
    {0xE8C6, 4, 0, 1},   // SetDecimal
    {0xE8C5, 27, 0, 0},  // SetCoordRect3D
    {0xE8C4, 27, 0, 1},  // SetCoordPol3D
    {0xE8C3, 27, 0, 2},  // SetCoordOff3D
    {0xE91C, 25, 0, 0},  // SetDrawCon
    {0xE91E, 25, 0, 1},  // SetDrawPlt
    {0xE92E, -1, 0, 1},  // PmtBgn
    {0xE92F, -1, 0, 0},  // PmtEnd
    {0xE930, -1, 1, 0},  // DateMode365
    {0xE931, -1, 1, 1},  // DateMode360
    {0xE932, -1, 3, 0},  // PeriodsAnnual
    {0xE933, -1, 3, 1},  // PeriodsSemi
};

// Keyword or variable: the keywords' flag, and where a chosen variable goes.
struct SourceCommand {
    std::uint16_t token;
    std::uint16_t keyword;  // worth 0; list1-list6 are 1-6 unless lists is false
    bool lists;
    int flag;
    int chosen;            // the flag's value with a variable
    int variableFlag;      // set to 1 with a variable
    const char* listName;  // "StupList" or "StupPict"
    int element;           // the folder's element; the name follows it
    int elementCount;      // elements of a new name list
    std::uint8_t type;     // the variable's type
};

constexpr SourceCommand kSourceCommands[] = {
    {0xE8E5, kTableInput, true, 8, 7, 9, "StupList", 0, 4, kTypeList},   // SetTVariable
    {0xE895, kVWin, true, 11, 7, 12, "StupList", 2, 4, kTypeList},       // SetSmryTable
    {0xE8BE, kOff, false, 19, 1, 20, "StupPict", 0, 2, kOsTypePicture},  // SetBG
};

constexpr std::uint16_t kDefaultSetup = 0xE8E2;

std::uint16_t Code(const std::string& text) {
    if (text.size() != 2) return 0;
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(text[0]) << 8 |
                                      static_cast<std::uint8_t>(text[1]));
}

// The single argument's text: 2 when there is none or a second follows.
int OnlyArgument(PrgCursor& c, std::string* text) {
    std::uint8_t flags = 0;
    PrgParseRawArg(c, text, &flags);
    return (flags & kPrgArgPresent) && PrgIsLastArg(flags) ? 0 : kPrgErrSyntax;
}

template <typename T, std::size_t N>
const T& Find(const T (&table)[N], std::uint16_t token) {
    for (const T& entry : table)
        if (entry.token == token) return entry;
    return table[0];
}

void SetFlag(int flag, int value) {
    OsSetSetupFlag(flag, static_cast<std::uint8_t>(value));
}

template <std::uint16_t Token>
int KeywordHandler(PrgCursor& c) {
    const KeywordCommand& cmd = Find(kKeywordCommands, Token);
    std::string text;
    if (int rc = OnlyArgument(c, &text)) return rc;
    const std::uint16_t word = Code(text);
    int value = 0;
    if (word == kOn)
        value = cmd.inverted ? 0 : 1;
    else if (word == kOff)
        value = cmd.inverted ? 1 : 0;
    else if (cmd.third && word == cmd.third)
        value = 2;
    else
        return kPrgErrSyntax;
    SetFlag(cmd.flag, value);
    if (cmd.after == After::kRepostTable) PrgRepostTableGraph();
    if (cmd.after == After::kRepostSequence) PrgRepostSequenceGraph();
    return 0;
}

template <std::uint16_t Token>
int DigitHandler(PrgCursor& c) {
    const DigitCommand& cmd = Find(kDigitCommands, Token);
    std::string text;
    if (int rc = OnlyArgument(c, &text)) return rc;
    if (text.size() != 1 || text[0] < cmd.low || text[0] > cmd.high) return kPrgErrSyntax;
    if (cmd.firstValue >= 0) SetFlag(cmd.firstFlag, cmd.firstValue);
    SetFlag(cmd.secondFlag, text[0] - '0' - cmd.offset);
    return 0;
}

template <std::uint16_t Token>
int PlainHandler(PrgCursor& c) {
    const PlainCommand& cmd = Find(kPlainCommands, Token);
    std::string text;
    std::uint8_t flags = 0;
    PrgParseRawArg(c, &text, &flags);
    if ((flags & kPrgArgPresent) || !PrgIsLastArg(flags)) return kPrgErrSyntax;
    if (cmd.flag < 0) {
        FinSetSetting(cmd.position, cmd.value);
        return 0;
    }
    SetFlag(cmd.flag, cmd.value);
    if (cmd.flag == kFlagDecimal) CasSetDecimalResult(cmd.value);
    return 0;
}

int DefaultSetupHandler(PrgCursor& c) {
    std::string text;
    std::uint8_t flags = 0;
    PrgParseRawArg(c, &text, &flags);
    if ((flags & kPrgArgPresent) || !PrgIsLastArg(flags)) return kPrgErrSyntax;
    OsDefaultSetupFlags();
    PrgRefreshGraphEditors();
    return 0;
}

int WriteName(const SourceCommand& cmd, int element, const char* text) {
    std::uint8_t bytes[kNameElementBytes] = {};
    std::memcpy(bytes, text, strnlen(text, 8));
    return OsSetListElement("system", cmd.listName, kNameElementBytes, element, kMcsKindString,
                            bytes);
}

// The list that keeps the chosen variable's folder and name, made when a
// reset left it out.
void EnsureNameList(const SourceCommand& cmd) {
    if (OsVarExists("system", cmd.listName)) return;
    char folder[9] = "system";
    char name[9] = {};
    std::strncpy(name, cmd.listName, 8);
    OsCreateList(folder, name, kNameElementBytes, cmd.elementCount, kMcsKindString);
}

int ChooseVariable(const SourceCommand& cmd, const std::string& text) {
    PrgVarRef ref;
    if (PrgParseVarRef(text.data(), static_cast<std::uint32_t>(text.size()), ref, kPrgRefAny,
                       false) != 0)
        return kPrgErrName;
    if (ref.kind != kPrgRefPlain) return kPrgErrArgument;
    if (OsResolveVar(ref.folder, ref.name) != 0) return kPrgErrArgument;
    std::uint8_t type = 0;
    if (McsFindVar(ref.folder, ref.name, &type, nullptr, nullptr, nullptr) != 0 || type != cmd.type)
        return kPrgErrArgument;
    // Local and system variables cannot be chosen.
    if (std::strncmp(ref.folder, "system", 8) == 0 || std::strncmp(ref.folder, "@LOCAL", 6) == 0)
        return kPrgErrArgument;
    EnsureNameList(cmd);
    WriteName(cmd, cmd.element, ref.folder);
    const int status = WriteName(cmd, cmd.element + 1, ref.name);
    SetFlag(cmd.flag, cmd.chosen);
    SetFlag(cmd.variableFlag, 1);
    return PrgStatusToError(status);
}

template <std::uint16_t Token>
int SourceHandler(PrgCursor& c) {
    const SourceCommand& cmd = Find(kSourceCommands, Token);
    std::string text;
    if (int rc = OnlyArgument(c, &text)) return rc;
    const std::uint16_t word = Code(text);
    if (word && word == cmd.keyword) {
        SetFlag(cmd.flag, 0);
        return 0;
    }
    if (word && cmd.lists && word >= kList1 && word <= kList6) {
        SetFlag(cmd.flag, word - kList1 + 1);
        return 0;
    }
    return ChooseVariable(cmd, text);
}

}  // namespace

std::span<const PrgCommandEntry> PrgSetupCommands() {
    static constexpr PrgCommandEntry kEntries[] = {
        {0xE8BA, KeywordHandler<0xE8BA>},     {0xE8BB, KeywordHandler<0xE8BB>},
        {0xE8BC, KeywordHandler<0xE8BC>},     {0xE8BD, KeywordHandler<0xE8BD>},
        {0xE8C2, KeywordHandler<0xE8C2>},     {0xE8C8, KeywordHandler<0xE8C8>},
        {0xE8CA, KeywordHandler<0xE8CA>},     {0xE8CB, KeywordHandler<0xE8CB>},
        {0xE8CD, KeywordHandler<0xE8CD>},     {0xE8CE, KeywordHandler<0xE8CE>},
        {0xE8CF, KeywordHandler<0xE8CF>},     {0xE8D4, KeywordHandler<0xE8D4>},
        {0xE8D5, KeywordHandler<0xE8D5>},     {0xE8D8, KeywordHandler<0xE8D8>},
        {0xE91B, KeywordHandler<0xE91B>},     {0xE8C9, DigitHandler<0xE8C9>},
        {0xE8D3, DigitHandler<0xE8D3>},       {0xE8D0, DigitHandler<0xE8D0>},
        {0xE8C0, DigitHandler<0xE8C0>},       {0xE8C7, PlainHandler<0xE8C7>},
        {0xE8D1, PlainHandler<0xE8D1>},       {0xE92A, PlainHandler<0xE92A>},
        {0xE8D2, PlainHandler<0xE8D2>},       {0xE8C1, PlainHandler<0xE8C1>},
        {0xE8D6, PlainHandler<0xE8D6>},       {0xE8C6, PlainHandler<0xE8C6>},
        {0xE8C5, PlainHandler<0xE8C5>},       {0xE8C4, PlainHandler<0xE8C4>},
        {0xE8C3, PlainHandler<0xE8C3>},       {0xE91C, PlainHandler<0xE91C>},
        {0xE91E, PlainHandler<0xE91E>},       {0xE92E, PlainHandler<0xE92E>},
        {0xE92F, PlainHandler<0xE92F>},       {0xE930, PlainHandler<0xE930>},
        {0xE931, PlainHandler<0xE931>},       {0xE932, PlainHandler<0xE932>},
        {0xE933, PlainHandler<0xE933>},       {0xE8E5, SourceHandler<0xE8E5>},
        {0xE895, SourceHandler<0xE895>},      {0xE8BE, SourceHandler<0xE8BE>},
        {kDefaultSetup, DefaultSetupHandler},
    };
    return kEntries;
}

}  // namespace tl
