#include "apps/program/commands/prg_cmd_view.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/text/txt_text_var.h"
#include "algebra/text/txt_token_table.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/controller/grf_view.h"
#include "apps/graph/shared/dialogs/grf_graph_apps.h"
#include "apps/graph/shared/editor/grf_editor_rows.h"
#include "apps/graph/shared/window/grf_program_entry.h"
#include "apps/program/prg_args.h"
#include "apps/program/prg_codes.h"
#include "apps/program/prg_value.h"
#include "base/mb_text.h"
#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_text.h"
#include "os/os_messages.h"
#include "os/prg_status_error.h"

namespace tl {

namespace {

constexpr int kFunctions = 100;
constexpr int kPerSheet = 20;
constexpr int kSheets = 5;
constexpr int kErrNoSheetName = 78;
constexpr int kErrSheetNameLength = 79;
constexpr int kSheetNameChars = 8;
constexpr std::uint32_t kSheetNameBytes = 16;
constexpr int kSheetWordElement = 5;
constexpr const char* kSystem = "system";
constexpr std::uint16_t kCallUndef = 0xE82D;
constexpr std::uint16_t kLogP = 0xE85D;

constexpr const char* kPlanePrefixes[] = {"y", "x", "r", "xt", "yt"};
constexpr const char* kSpacePrefixes[] = {"z", "Xst", "Yst", "Zst"};

std::uint16_t CodeAt(const std::string& text, std::size_t at = 0) {
    if (text.size() < at + 2) return 0;
    return static_cast<std::uint16_t>(static_cast<unsigned char>(text[at]) << 8 |
                                      static_cast<unsigned char>(text[at + 1]));
}

// ---- arguments ----

// A real (an empty argument leaves `given` false): 32 another kind, 84 past
// the view window's magnitude.
int ViewReal(PrgCursor& c, std::uint8_t* flags, BcdReal* out, bool* given) {
    PrgValue v;
    if (int rc = PrgParseArg(c, v, flags, kPrgEvalNumber)) return rc;
    *given = (*flags & kPrgArgPresent) != 0;
    if (!*given) return 0;
    if (v.kind != kPrgKindReal) return kPrgErrDataType;
    if (int rc = GrfCheckRealMagnitude(v.number.re)) return rc;
    *out = v.number.re;
    return 0;
}

int WriteViewValue(std::uint16_t code, const BcdReal& value) {
    return PrgStatusToError(GrfWriteCodeNumber(code, value));
}

// ---- view windows ----

constexpr int kViewOrder[] = {kGrfXMin, kGrfXMax, kGrfXScl, kGrfYMin, kGrfYMax,
                              kGrfYScl, kGrfTMin, kGrfTMax, kGrfTStep};

// The current view handed to the graph application, the editors told.
void ViewChanged() {
    GrfViewBlock block;
    GrfReadViewVariables(block);
    GrfSetCurrentView(block, true);
    GrfNotifyGraphEditors(false);
}

int ViewWindow(PrgCursor& c) {
    std::uint8_t flags = 0;
    PrgCursor look = c;
    std::string first;
    PrgParseRawArg(look, &first, &flags);
    if (!(flags & kPrgArgPresent) && PrgIsLastArg(flags)) {
        GrfResetViewWindow();
        GrfSetViewWindowSetting0(0);
        ViewChanged();
        return 0;
    }
    enum { kNone, kCallUndefWord, kLogX, kLogY, kLogXY } keyword = kNone;
    if (CodeAt(first) == kCallUndef && first.size() == 2) keyword = kCallUndefWord;
    if (CodeAt(first) == kLogP) {
        const std::string rest = first.substr(2);
        if (rest == " x") keyword = kLogX;
        if (rest == " y") keyword = kLogY;
        if (rest == " xy") keyword = kLogXY;
    }
    if (keyword != kNone) {
        c = look;
        if (PrgIsLastArg(flags)) flags = kPrgArgLast;
        else PrgNextArg(c);
    }
    BcdReal values[9];
    bool given[9] = {};
    int positions = 0;
    if (keyword == kNone || !PrgIsLastArg(flags)) {
        for (;; ++positions) {
            if (positions == 9) return kPrgErrArgument;
            if (int rc = ViewReal(c, &flags, &values[positions], &given[positions])) return rc;
            if (PrgIsLastArg(flags)) {
                ++positions;
                break;
            }
            PrgNextArg(c);
        }
    }
    bool anyNumber = false;
    for (bool g : given) anyNumber = anyNumber || g;
    switch (keyword) {
        case kNone:
            GrfSetViewXLog(0);
            GrfSetViewYLog(0);
            if (anyNumber) GrfSetViewWindowSetting0(0);
            break;
        case kCallUndefWord:
            // Numbers after CallUndef would be dropped: they are refused.
            if (positions > 0) return kPrgErrArgument;
            GrfSetViewXLog(0);
            GrfSetViewYLog(0);
            GrfSetViewWindowSetting0(1);
            break;
        default:
            GrfSetViewXLog(keyword == kLogX || keyword == kLogXY ? 1 : 0);
            GrfSetViewYLog(keyword == kLogY || keyword == kLogXY ? 1 : 0);
            if (anyNumber) GrfSetViewWindowSetting0(0);
            break;
    }
    for (int k = 0; k < positions; ++k)
        if (given[k])
            if (int rc = WriteViewValue(kGrfViewCodes[kViewOrder[k]], values[k])) return rc;
    GrfViewBlock block;
    GrfReadViewVariables(block);
    if (positions >= 1) {
        BcdReal width = block[kGrfXMax];
        BcdSub(width, block[kGrfXMin]);
        BcdReal columns{};
        BcdFromInt(GrfPlotWidth(), columns);
        BcdDiv(width, columns);
        if (int rc = WriteViewValue(kGrfViewCodes[kGrfXDot], width)) return rc;
    }
    if (positions >= 4) {
        BcdReal height = block[kGrfYMax];
        BcdSub(height, block[kGrfYMin]);
        BcdReal rows{};
        BcdFromInt(GrfHalfPlotHeight(), rows);
        BcdDiv(height, rows);
        if (int rc = WriteViewValue(kGrfViewCodes[kGrfYDot], height)) return rc;
    }
    ViewChanged();
    return 0;
}

BcdReal RealOf(const char* text) {
    BcdReal out{};
    BcdFromText(text, out);
    return out;
}

int ViewWindow3D(PrgCursor& c) {
    BcdReal values[kGrf3DViewValues];
    std::uint8_t flags = 0;
    PrgCursor look = c;
    std::string first;
    PrgParseRawArg(look, &first, &flags);
    if (!(flags & kPrgArgPresent) && PrgIsLastArg(flags)) {
        const char* defaults[] = {"-3", "3", "25", "-3", "3", "25", "-3", "3", "20", "70"};
        for (int k = 0; k < 10; ++k) values[k] = RealOf(defaults[k]);
        const int unit = OsGetSetupFlag(kFlagAngleUnit);
        const char* bound = unit == kCasAngleDegree ? "180" : unit == kCasAngleGrad ? "200" : "3.14159265358979";
        const std::string low = std::string("-") + bound;
        for (int k = 10; k < 14; ++k) values[k] = RealOf(k % 2 == 0 ? low.c_str() : bound);
        const int rc = PrgStatusToError(GrfWrite3DViewVariables(values));
        if (rc == 0) GrfNotifyGraphEditors(false);
        return rc;
    }
    GrfRead3DViewVariables(values);
    for (int k = 0;; ++k) {
        if (k == kGrf3DViewValues) return kPrgErrArgument;
        bool given = false;
        BcdReal v{};
        if (int rc = ViewReal(c, &flags, &v, &given)) return rc;
        if (given) {
            values[k] = v;
            if (int rc = WriteViewValue(kGrf3DViewCodes[k], v)) return rc;
        }
        if (PrgIsLastArg(flags)) break;
        PrgNextArg(c);
    }
    GrfNotifyGraphEditors(false);
    return 0;
}

int ZFactor(PrgCursor& c) {
    BcdReal v[2];
    for (int k = 0; k < 2; ++k) {
        std::uint8_t flags = 0;
        if (int rc = PrgParseNumberArg(c, v[k], &flags)) return rc;
        if (k == 0 && PrgIsLastArg(flags)) return kPrgErrArgCount;
        if (k == 1 && !PrgIsLastArg(flags)) return kPrgErrArgument;
        if (k == 0) PrgNextArg(c);
    }
    const std::uint16_t codes[2] = {TxtLookupToken("xfact"), TxtLookupToken("yfact")};
    for (int k = 0; k < 2; ++k)
        if (int rc = PrgStatusToError(GrfWriteCodeNumber(codes[k], v[k]))) return rc;
    return 0;
}

// ---- graph functions ----

// The function number, 1 to 100: 16 otherwise.
int FunctionNumber(PrgCursor& c, std::uint8_t* flags, int* n) {
    std::int32_t value = 0;
    if (int rc = PrgCmdIntArg(c, &value, flags)) return rc;
    if (value < 1 || value > kFunctions) return kPrgErrDomain;
    *n = value;
    return 0;
}

// Each existing variable of number n gets its graph word changed.
template <typename F>
int ForEachFunction(int n, bool space, F&& change) {
    int found = 0;
    const auto run = [&](const char* prefix) {
        const std::string name = prefix + std::to_string(n);
        std::uint32_t word = 0;
        if (TxtReadVarWord(kSystem, name.c_str(), &word) != 0) return;
        ++found;
        CasWriteVarWord(kSystem, name.c_str(), change(word));
    };
    if (space)
        for (const char* p : kSpacePrefixes) run(p);
    else
        for (const char* p : kPlanePrefixes) run(p);
    return found;
}

std::uint32_t WithSelected(std::uint32_t word, bool on) {
    return (word & 0x00FFFFFFu) | (on ? 1u << 24 : 0u);
}

template <bool On>
int GTSel(PrgCursor& c) {
    std::uint8_t flags = 0;
    PrgCursor look = c;
    std::string text;
    PrgParseRawArg(look, &text, &flags);
    int first = 1, last = 0;
    if (!(flags & kPrgArgPresent) && PrgIsLastArg(flags)) {
        const int sheet = GrfGetGraph2DSetting0();
        first = sheet * kPerSheet + 1;
        last = first + kPerSheet - 1;
    } else {
        int n = 0;
        if (int rc = FunctionNumber(c, &flags, &n)) return rc;
        if (!PrgIsLastArg(flags)) return kPrgErrArgument;
        first = last = n;
    }
    for (int n = first; n <= last; ++n)
        ForEachFunction(n, false, [](std::uint32_t w) { return WithSelected(w, On); });
    GrfNotifyGraphEditors(false);
    return 0;
}

template <int Style>
int PTStyle(PrgCursor& c) {
    std::uint8_t flags = 0;
    int n = 0;
    if (int rc = FunctionNumber(c, &flags, &n)) return rc;
    if (!PrgIsLastArg(flags)) return kPrgErrArgument;
    ForEachFunction(n, false, [](std::uint32_t w) {
        return (w & 0xFF00FFFFu) | (std::uint32_t(Style) << 16);
    });
    GrfNotifyGraphEditors(false);
    return 0;
}

// Function n alone selected on its sheet, which becomes current.
template <bool Space>
int SelectOnly(PrgCursor& c) {
    std::uint8_t flags = 0;
    int n = 0;
    if (int rc = FunctionNumber(c, &flags, &n)) return rc;
    if (!PrgIsLastArg(flags)) return kPrgErrArgument;
    const int sheet = (n - 1) / kPerSheet;
    int found = 0;
    for (int k = sheet * kPerSheet + 1; k <= (sheet + 1) * kPerSheet; ++k)
        found += ForEachFunction(k, Space, [k, n](std::uint32_t w) { return WithSelected(w, k == n); });
    if (found == 0) return kPrgErrDomain;
    if (Space)
        GrfSetGraph3DSetting0(sheet);
    else
        GrfSetGraph2DSetting0(sheet);
    GrfNotifyGraphEditors(false);
    return 0;
}

int Inverse(PrgCursor& c) {
    std::uint8_t flags = 0;
    int n = 0;
    if (int rc = FunctionNumber(c, &flags, &n)) return rc;
    if (!PrgIsLastArg(flags)) return kPrgErrArgument;
    return GrfCmdInverse(n);
}

template <bool Tangent>
int TangentOrNormal(PrgCursor& c) {
    std::uint8_t flags = 0;
    int n = 0;
    if (int rc = FunctionNumber(c, &flags, &n)) return rc;
    if (PrgIsLastArg(flags)) return kPrgErrArgCount;
    PrgNextArg(c);
    BcdReal x{};
    if (int rc = PrgParseNumberArg(c, x, &flags)) return rc;
    if (!PrgIsLastArg(flags)) return kPrgErrArgument;
    return Tangent ? GrfCmdTangent(n, x) : GrfCmdNormal(n, x);
}

// ---- graph type ----

int GraphType(PrgCursor& c) {
    std::string text;
    std::uint8_t flags = 0;
    if (int rc = PrgCmdStringArg(c, &text, &flags)) return rc;
    static const char* const kPlain[] = {"y=", "xt=", "r=", "x=", "y>", "x>", "y<", "x<",
                                         "y\xEE\x13", "x\xEE\x13", "y\xEE\x12", "x\xEE\x12"};
    static const char* const kItalic[] = {
        "\xED\xB9=", "\xED\xB8\xED\xB4=", "\xED\xB2=", "\xED\xB8=", "\xED\xB9>", "\xED\xB8>",
        "\xED\xB9<", "\xED\xB8<", "\xED\xB9\xEE\x13", "\xED\xB8\xEE\x13", "\xED\xB9\xEE\x12",
        "\xED\xB8\xEE\x12"};
    int found = -1;
    for (int k = 0; k < 12 && found < 0; ++k)
        if (text == kPlain[k] || text == kItalic[k]) found = k;
    if (text == "x\xED\xB4=" || text == "\xED\xB8t=") found = 1;
    if (found < 0) return kPrgErrSyntax;
    OsSetSetupFlag(kFlagRelation, static_cast<std::uint8_t>(found));
    GrfNotifyGraphEditors(false);
    return 0;
}

// ---- sheets ----

const char* SheetList(bool space) {
    return space ? "Sheet3D" : kGrfSheetList;
}

std::string ReadSheetName(bool space, int sheet) {
    if (!space) return GrfSheetName(sheet);
    std::uint8_t bytes[kSheetNameBytes + 1] = {};
    int kind = 0;
    if (OsReadListElement(kSystem, SheetList(true), kSheetNameBytes, sheet, &kind, bytes) != 0) return {};
    return reinterpret_cast<const char*>(bytes);
}

int WriteSheetName(bool space, int sheet, const std::string& name) {
    std::uint8_t bytes[kSheetNameBytes] = {};
    std::memcpy(bytes, name.data(), std::min<std::size_t>(name.size(), kSheetNameBytes));
    return PrgStatusToError(
        OsSetListElement(kSystem, SheetList(space), kSheetNameBytes, sheet, kMcsKindString, bytes));
}

std::string DefaultSheetName(int sheet) {
    const char* word = OsGetMessage(774);
    return std::string(word ? word : "Sheet") + std::to_string(sheet + 1);
}

void SetCurrentSheet(bool space, int sheet) {
    if (space)
        GrfSetGraph3DSetting0(sheet);
    else
        GrfSetGraph2DSetting0(sheet);
}

// A sheet by number 1-5 (else 16) or by name (78 when none bears it); 32
// another kind.
int SheetArg(PrgCursor& c, bool space, std::uint8_t* flags, int* sheet) {
    PrgValue v;
    if (int rc = PrgParseArg(c, v, flags, kPrgEvalNumber)) return rc;
    if (!(*flags & kPrgArgPresent)) return kPrgErrSyntax;
    if (v.kind == kPrgKindReal) {
        std::int32_t n = 0;
        if (int rc = PrgToPositiveInt(v.number.re, &n)) return rc;
        if (n > kSheets) return kPrgErrDomain;
        *sheet = n - 1;
        return 0;
    }
    if (v.kind != kPrgKindString) return kPrgErrDataType;
    const std::string name = PrgValueText(v, true);
    for (int s = 0; s < kSheets; ++s)
        if (ReadSheetName(space, s) == name) {
            *sheet = s;
            return 0;
        }
    return kErrNoSheetName;
}

template <bool Space>
int SheetActive(PrgCursor& c) {
    std::uint8_t flags = 0;
    int sheet = 0;
    if (int rc = SheetArg(c, Space, &flags, &sheet)) return rc;
    if (!PrgIsLastArg(flags)) return kPrgErrArgument;
    SetCurrentSheet(Space, sheet);
    GrfNotifyGraphEditors(true);
    return 0;
}

template <bool Space>
int SheetName(PrgCursor& c) {
    std::string name;
    std::uint8_t flags = 0;
    PrgValue v;
    if (int rc = PrgParseArg(c, v, &flags, kPrgEvalStored)) return rc;
    if (!(flags & kPrgArgPresent)) return kPrgErrSyntax;
    if (v.kind != kPrgKindString && PrgStoredKind(v.stored) != kPrgKindString) return kPrgErrDataType;
    name = PrgValueText(v, true);
    if (MbStrCharCount(name.c_str()) > kSheetNameChars) return kErrSheetNameLength;
    if (PrgIsLastArg(flags)) return kPrgErrArgCount;
    PrgNextArg(c);
    std::int32_t number = 0;
    if (int rc = PrgCmdIntArg(c, &number, &flags)) return rc;
    if (number < 1 || number > kSheets) return kPrgErrDomain;
    if (!PrgIsLastArg(flags)) return kPrgErrArgument;
    if (name.empty()) name = DefaultSheetName(number - 1);
    if (int rc = WriteSheetName(Space, number - 1, name)) return rc;
    GrfNotifyGraphEditors(true);
    return 0;
}

// The sheet's default name and no functions.
int ClearGraphSheet(bool space, int sheet) {
    if (int rc = WriteSheetName(space, sheet, DefaultSheetName(sheet))) return rc;
    const char* word = OsGetMessage(774);
    WriteSheetName(space, kSheetWordElement, word ? word : "Sheet");
    for (int n = sheet * kPerSheet + 1; n <= (sheet + 1) * kPerSheet; ++n) {
        if (space) {
            for (const char* p : kSpacePrefixes) McsDeleteVar(kSystem, (p + std::to_string(n)).c_str());
        } else {
            GrfDeleteRowVars(n, GrfDelete::kAll);
        }
    }
    SetCurrentSheet(space, sheet);
    return 0;
}

template <bool Space>
int ClearSheet(PrgCursor& c) {
    std::uint8_t flags = 0;
    PrgCursor look = c;
    std::string text;
    PrgParseRawArg(look, &text, &flags);
    if (!(flags & kPrgArgPresent) && PrgIsLastArg(flags)) {
        for (int s = 0; s < kSheets; ++s)
            if (int rc = ClearGraphSheet(Space, s)) return rc;
        SetCurrentSheet(Space, 0);
    } else {
        int sheet = 0;
        if (int rc = SheetArg(c, Space, &flags, &sheet)) return rc;
        if (!PrgIsLastArg(flags)) return kPrgErrArgument;
        if (int rc = ClearGraphSheet(Space, sheet)) return rc;
    }
    GrfNotifyGraphEditors(true);
    return 0;
}

// ---- sequences ----

// SeqType: a recursive form (flag 30 and the recursive mode) or the
// explicit one.
int SeqType(PrgCursor& c) {
    std::string text;
    std::uint8_t flags = 0;
    if (int rc = PrgCmdStringArg(c, &text, &flags)) return rc;
    // a, subscript n, +, 1 or 2, a, subscript 0 or 1.
    static const char* const kRecursive[] = {
        "a\xEC\xFE\xEC\xFA\xEC\xF1" "a\xEC\xF0", "a\xEC\xFE\xEC\xFA\xEC\xF1" "a\xEC\xF1",
        "a\xEC\xFE\xEC\xFA\xEC\xF2" "a\xEC\xF0", "a\xEC\xFE\xEC\xFA\xEC\xF2" "a\xEC\xF1"};
    for (int k = 0; k < 4; ++k)
        if (text == kRecursive[k]) {
            OsSetSetupFlag(kFlagRecursionType, static_cast<std::uint8_t>(k));
            GrfSetSequenceSetting0(0);
            GrfNotifyGraphEditors(false);
            return 0;
        }
    if (text == "n" || text == "\xEC\xFE") {
        GrfSetSequenceSetting0(1);
        GrfNotifyGraphEditors(false);
        return 0;
    }
    return kPrgErrSyntax;
}

template <int On>
int SeqSel(PrgCursor& c) {
    std::string text;
    std::uint8_t flags = 0;
    PrgParseRawArg(c, &text, &flags);
    if (!(flags & kPrgArgPresent)) return kPrgErrSyntax;
    if (!PrgIsLastArg(flags)) return kPrgErrArgument;
    if (text.size() != 2 || PrgSelectSequenceTerm(text.c_str(), On) != 0) return kPrgErrSyntax;
    GrfNotifyGraphEditors(false);
    return 0;
}

constexpr std::array kCommands = {
    PrgCommandEntry{0xE83A, GraphType},
    PrgCommandEntry{0xE83B, GTSel<false>},
    PrgCommandEntry{0xE83C, GTSel<true>},
    PrgCommandEntry{0xE83E, Inverse},
    PrgCommandEntry{0xE840, TangentOrNormal<false>},
    PrgCommandEntry{0xE844, PTStyle<4>},  // PTCross
    PrgCommandEntry{0xE845, PTStyle<5>},  // PTDot
    PrgCommandEntry{0xE846, PTStyle<0>},  // PTNormal
    PrgCommandEntry{0xE847, PTStyle<3>},  // PTSquare
    PrgCommandEntry{0xE848, PTStyle<2>},  // PTBrokenThck
    PrgCommandEntry{0xE849, PTStyle<1>},  // PTThick
    PrgCommandEntry{0xE850, SeqSel<0>},
    PrgCommandEntry{0xE851, SeqSel<1>},
    PrgCommandEntry{0xE852, SeqType},
    PrgCommandEntry{0xE853, SheetActive<false>},
    PrgCommandEntry{0xE854, SheetName<false>},
    PrgCommandEntry{0xE859, ClearSheet<false>},
    PrgCommandEntry{0xE85A, TangentOrNormal<true>},
    PrgCommandEntry{0xE85E, ViewWindow},
    PrgCommandEntry{0xE85F, SelectOnly<false>},  // SmryTSelOn
    PrgCommandEntry{0xE860, ZFactor},
    PrgCommandEntry{0xE863, SelectOnly<true>},   // SelOn3D
    PrgCommandEntry{0xE864, ClearSheet<true>},
    PrgCommandEntry{0xE866, SheetName<true>},
    PrgCommandEntry{0xE867, SheetActive<true>},
    PrgCommandEntry{0xE868, ViewWindow3D},
};

}  // namespace

int PrgPrepareGraphFunction(int kind, int number, std::uint32_t* word) {
    if (kind < 0 || kind > 8 || number < 1 || number > kFunctions) return kPrgErrDomain;
    const std::string n = std::to_string(number);
    const int sheet = (number - 1) / kPerSheet;
    const auto drop = [&n](const char* prefix) { McsDeleteVar(kSystem, (prefix + n).c_str()); };
    int type = 0;
    if (kind >= 5) {
        GrfSetGraph3DSetting0(sheet);
        drop("z");
        if (kind == 5)
            for (const char* p : kSpacePrefixes) drop(p);
        else
            drop(kSpacePrefixes[kind - 5]);
        type = kind == 5 ? 0 : 3124;
    } else {
        GrfSetGraph2DSetting0(sheet);
        for (const char* p : {"x", "y", "r"}) drop(p);
        if (kind != 4) drop("xt");
        if (kind != 3) drop("yt");
        const int g = OsGetSetupFlag(kFlagRelation);
        switch (kind) {
            case 0: type = (g == 5 || g == 7 || g == 9 || g == 11) ? 3123 + g : 3126; break;
            case 1: type = (g == 4 || g == 6 || g == 8 || g == 10) ? 3123 + g : 3123; break;
            case 2: type = 3125; break;
            default: type = 3124; break;
        }
    }
    *word = GrfMakeGraphWord(type, 0, true);
    return 0;
}

int PrgSelectSequenceTerm(const char* name, int on) {
    const std::uint16_t code = CodeAt(std::string(name, std::strlen(name)));
    // an, an+1, an+2 and the same of b (E43B) and c (E440).
    int sequence = 0, term = 0;
    for (int k = 0; k < 3; ++k) {
        const int base = 0xE436 + 5 * k;
        if (code == base) sequence = k + 1, term = 3;
        if (code == base + 1) sequence = k + 1, term = 1;
        if (code == base + 2) sequence = k + 1, term = 2;
    }
    if (sequence == 0) return 1;
    if (McsFindVar(kSystem, name, nullptr, nullptr, nullptr, nullptr) != 0) return 0;
    std::uint8_t element[4] = {};
    int kind = kMcsKindString;
    if (OsReadListElement(kSystem, kGrfSequenceRecord, 4, sequence, &kind, element) != 0) return 0;
    element[term] = on ? 1 : 0;
    OsSetListElement(kSystem, kGrfSequenceRecord, 4, sequence, kind, element);
    GrfSetSequenceSetting0(term == 3 ? 1 : 0);
    return 0;
}

std::span<const PrgCommandEntry> PrgViewCommands() {
    return kCommands;
}

}  // namespace tl
