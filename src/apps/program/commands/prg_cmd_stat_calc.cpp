#include "apps/program/commands/prg_cmd_stat_calc.h"

#include <array>
#include <cctype>
#include <cstring>
#include <string>

#include "apps/graph/shared/window/grf_program_entry.h"
#include "apps/program/commands/prg_cmd_stat_results.h"
#include "apps/program/prg_args.h"
#include "apps/program/prg_codes.h"
#include "apps/program/prg_value.h"
#include "apps/program/prg_var_ref.h"
#include "apps/statistics/stat_app_entries.h"
#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "base/setup_flags.h"
#include "numbers/bcd_real.h"
#include "os/os_app_view.h"
#include "os/os_application.h"
#include "os/os_busy.h"
#include "os/os_unavailable_box.h"
#include "os/os_window_factory.h"
#include "os/prg_status_error.h"
#include "stats/stat_calc_setup.h"
#include "stats/stat_list_columns.h"
#include "stats/stat_list_ref.h"
#include "stats/stat_sort_lists.h"
#include "stats/stat_sys_vars.h"

namespace tl {

namespace {

constexpr int kErrNoResults = 33;
constexpr std::int16_t kListEditorType = 212;
constexpr std::int16_t kResultWindowType = 3208;
constexpr int kMaxSortLists = 6;
constexpr int kFlagListWidth = 6;
// The residual list `residual` of "system".
constexpr const char* kResidualName = "\xE4\x63";

// A list reference as the statistics commands name one.
struct ListName {
    char folder[9] = {};
    char name[9] = {};
    bool given = false;
};

void DefaultList(int k, ListName* out) {
    std::strcpy(out->folder, kStatSystemFolder);
    StatDefaultListName(k, out->name);
}

bool IsLocalFolder(const char* folder) {
    const char* local = "@local";
    for (int i = 0; i < 6; ++i)
        if (std::tolower(static_cast<unsigned char>(folder[i])) != local[i]) return false;
    return true;
}

// A list named by the argument's text: 43 an element or another kind of
// reference, 38 a list of a local folder, 65 none.
int ResolveList(const std::string& text, ListName* out) {
    PrgVarRef ref;
    if (int rc = PrgParseVarRef(text.data(), static_cast<std::uint32_t>(text.size()), ref, kPrgRefAny, false))
        return rc;
    if (ref.kind > kPrgRefSystem) return kPrgErrArgType;
    char folder[9], name[9];
    std::memcpy(folder, ref.kind == kPrgRefSystem ? "system\0\0" : ref.folder, 9);
    std::memcpy(name, ref.name, 9);
    if (!folder[0] && OsResolveVar(folder, name) != 0) return kPrgErrUndefinedVar;
    if (IsLocalFolder(folder)) return kPrgErrName;
    std::uint8_t type = 0;
    if (McsFindVar(folder, name, &type, nullptr, nullptr, nullptr) != 0) return kPrgErrUndefinedVar;
    if (type != kMcsTypeList) return kPrgErrArgType;
    std::memcpy(out->folder, folder, 9);
    std::memcpy(out->name, name, 9);
    out->given = true;
    return 0;
}

// Reads one statement's arguments position by position.
class Args {
public:
    explicit Args(PrgCursor& c) : c_(c) {}

    // Over the comma when there is another position.
    bool Next() {
        if (PrgIsLastArg(flags_)) return false;
        PrgNextArg(c_);
        ++index_;
        return true;
    }
    bool More() const { return !PrgIsLastArg(flags_); }
    int Index() const { return index_; }

    std::string Raw() {
        std::string text;
        PrgParseRawArg(c_, &text, &flags_);
        return text;
    }
    bool Present() const { return (flags_ & kPrgArgPresent) != 0; }

    // A list; an empty argument leaves `out` as it is.
    int List(ListName* out) {
        const std::string text = Raw();
        if (!Present()) return 0;
        return ResolveList(text, out);
    }

    // A frequency: a number of at least 1 is the constant frequency (below
    // 1: 16), anything else a list.
    int Freq(ListName* out, bool* constant) {
        PrgCursor look = c_;
        const std::string text = Raw();
        if (!Present()) return 0;
        ListName list;
        if (ResolveList(text, &list) == 0) {
            *out = list;
            *constant = false;
            return 0;
        }
        PrgValue v;
        std::uint8_t flags = 0;
        const int rc = PrgParseArg(look, v, &flags, kPrgEvalNumber);
        if (rc == 0 && v.kind == kPrgKindComplex) return kPrgErrDomain;
        if (rc == 0 && v.kind == kPrgKindReal) {
            BcdReal one{};
            BcdFromInt(1, one);
            if (BcdClassify(v.number.re) != kBcdClassFinite) return kPrgErrArgType;
            if (BcdCompare(v.number.re, one) == 2) return kPrgErrDomain;
            *constant = true;
            return 0;
        }
        return ResolveList(text, out);
    }

    // A graph function y1 to y99 (not yt): its number; 0 when empty.
    int GraphFunction(int* n) {
        const std::string text = Raw();
        *n = 0;
        if (!Present()) return 0;
        if (text.size() < 2 || text.size() > 4 || text[0] != 'y' || text[1] == 't') return kPrgErrSyntax;
        PrgVarRef ref;
        if (PrgParseVarRef(text.data(), static_cast<std::uint32_t>(text.size()), ref, kPrgRefAny, false) != 0 ||
            ref.kind != kPrgRefShortName)
            return kPrgErrSyntax;
        for (std::size_t i = 1; i < text.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(text[i]))) return kPrgErrSyntax;
            *n = *n * 10 + (text[i] - '0');
        }
        return *n > 0 ? 0 : kPrgErrSyntax;
    }

    int OnOff(int* value) { return PrgParseOnOffArg(c_, &flags_, value); }

private:
    PrgCursor& c_;
    std::uint8_t flags_ = 0;
    int index_ = 0;
};

OsAppView* ActiveWindow() {
    OsApplication* app = OsCurrentApplication();
    return app ? app->ActiveWindow() : nullptr;
}

bool ListEditorIsCurrent() {
    OsAppView* view = ActiveWindow();
    return view && view->TypeCode() == kListEditorType;
}

// The Stat List editor shows its lists again.
void RefreshListEditor() {
    if (OsAppView* view = ActiveWindow(); view && view->TypeCode() == kListEditorType) {
        view->MarkActive();
        view->InvalidateClient();
    }
}

// ---- the calculations ----

struct CalcArgs {
    ListName x, y, freq;
    bool constantFreq = true;
    int graphFunction = 0;
    int residual = 0;
};

// The argument shapes: 1 XList [, Freq]; 2 XList, YList [, Freq]; 3-11
// also [, yN [, residual]]; 12 and 13 XList, YList [, yN [, residual]].
int ReadCalcArgs(PrgCursor& c, int kind, CalcArgs& out) {
    DefaultList(1, &out.x);
    DefaultList(2, &out.y);
    Args a(c);
    const bool withFreq = kind <= kStatKindPower;
    const int required = kind == kStatKindOneVar ? 1 : 2;
    const int most = kind == kStatKindOneVar ? 2 : kind == kStatKindTwoVar ? 3 : withFreq ? 5 : 4;
    if (int rc = a.List(&out.x)) return rc;
    for (int position = 1; position < most; ++position) {
        if (!a.Next()) break;
        const int role = kind == kStatKindOneVar ? position + 1 : withFreq ? position : position + 1;
        int rc = 0;
        switch (role) {
            case 1: rc = a.List(&out.y); break;
            case 2: rc = a.Freq(&out.freq, &out.constantFreq); break;
            case 3: rc = a.GraphFunction(&out.graphFunction); break;
            default: rc = a.OnOff(&out.residual); break;
        }
        if (rc) return rc;
    }
    if (a.More() || a.Index() + 1 < required) return kPrgErrArgCount;
    return 0;
}

int RunCalculation(PrgCursor& c, int kind, PrgStatRecord& record) {
    CalcArgs args;
    if (int rc = ReadCalcArgs(c, kind, args)) return rc;
    // The results were cleared before the arguments were read, and the run
    // clears them again: the setters need not.
    StatCalcSetup s;
    s.SetXList(args.x.folder, args.x.name, false);
    if (kind != kStatKindOneVar) s.SetYList(args.y.folder, args.y.name, false);
    if (!args.constantFreq)
        s.SetFreq(args.freq.folder, args.freq.name, 0, false);
    else
        s.SetFreq(kStatSystemFolder, "1", 1, false);
    // The run replaces the references by its work copies.
    char xf[9], xn[9], yf[9], yn[9], ff[9], fn[9];
    std::uint8_t freqIsNumber = 1;
    s.GetXList(xf, xn);
    s.GetYList(yf, yn);
    s.GetFreq(ff, fn, freqIsNumber);
    s.SetKind(kind, false);
    // The linear fit follows the form setting: LinearReg is a x + b.
    if (kind == kStatKindLinear) OsSetSetupFlag(kFlagRegression, 0);
    // The graph records are kept where "STATSYS" exists; without it the
    // calculation still runs.
    StatClearGraphForCalc();
    int rc = s.Run(true);
    if (rc == kStatUnavailable) {
        OsShowUnavailableBox();
        rc = kPrgErrShown;
    }
    if (rc == 0) rc = s.SaveResultVars();
    if (rc == 0) rc = s.StoreResidualList(kStatSystemFolder, args.residual ? kResidualName : "");
    if (rc == 0 && !s.CopyFormulaToGraph(args.graphFunction)) rc = kPrgErrMemory;
    s.SetXList(xf, xn, false);
    s.SetYList(yf, yn, false);
    s.SetFreq(ff, fn, freqIsNumber, false);
    if (rc == 0) StatSaveGraphForCalc(s);
    s.DeleteWorkCopies();
    record.kind = kind;
    record.flags = 0;
    return rc;
}

template <int Kind>
int Calculation(PrgCursor& c) {
    return PrgRunStatCommand(c, [](PrgCursor& cursor, PrgStatRecord& record) {
        return RunCalculation(cursor, Kind, record);
    });
}

// ---- results, graphs and lists ----

int DispStat(PrgCursor& c) {
    PrgSkipToStatementEnd(c, false);
    StatCalcSetup s;
    if (s.LoadResultVars() != 0) return kErrNoResults;
    OsWindowRequest request;
    if (OsMapWindowRequest(kResultWindowType, request))
        if (OsAppView* window = OsOpenWindowOfType(kResultWindowType, 0, 1))
            if (StatShowResultIn(window, s, false)) return 0;
    OsShowUnavailableBox();
    return kPrgErrShown;
}

struct GraphTypeWord {
    std::uint16_t token;
    std::int32_t type;
    int shape;
};

constexpr GraphTypeWord kGraphTypes[] = {
    {0xE879, kStatGraphScatter, 1},  {0xE87A, kStatGraphXyLine, 1},  {0xE87B, kStatGraphNPPlot, 5},
    {0xE87C, kStatGraphHistogram, 4}, {0xE87D, kStatGraphMedBox, 4}, {0xE87E, kStatGraphModBox, 4},
    {0xE880, kStatGraphNDist, 4},    {0xE881, kStatGraphBroken, 4},  {0xE882, kStatGraphLinearR, 2},
    {0xE883, kStatGraphMedMed, 2},   {0xE884, kStatGraphQuadR, 2},   {0xE885, kStatGraphCubicR, 2},
    {0xE886, kStatGraphQuartR, 2},   {0xE887, kStatGraphLogR, 2},    {0xE888, kStatGraphExpR, 2},
    {0xE889, kStatGraphAbExpR, 2},   {0xE88A, kStatGraphPowerR, 2},  {0xE88B, kStatGraphSinR, 3},
    {0xE88C, kStatGraphLogisticR, 3},
};

std::uint16_t TokenOf(const std::string& text) {
    if (text.size() != 2) return 0;
    return static_cast<std::uint16_t>(static_cast<unsigned char>(text[0]) << 8 |
                                      static_cast<unsigned char>(text[1]));
}

int ShapeOf(std::int32_t type) {
    for (const GraphTypeWord& w : kGraphTypes)
        if (w.type == type) return w.shape;
    return 1;
}

// Square, Cross, Ldot, Dot.
int MarkOf(const std::string& text, std::int32_t* mark) {
    const std::uint16_t token = TokenOf(text);
    if (token < 0xE88D || token > 0xE890) return kPrgErrSyntax;
    *mark = token - 0xE88D + kStatMarkSquare;
    return 0;
}

void CopyList(const ListName& from, char folder[9], char name[9]) {
    std::memcpy(folder, from.folder, 9);
    std::memcpy(name, from.name, 9);
}

int StatGraph(PrgCursor& c) {
    Args a(c);
    PrgValue v;
    // The graph number, 1 to 9.
    {
        PrgCursor look = c;
        const std::string text = a.Raw();
        if (!a.Present()) return kPrgErrSyntax;
        std::uint8_t f = 0;
        if (PrgParseArg(look, v, &f, kPrgEvalNumber) != 0 || v.kind != kPrgKindReal) return kPrgErrSyntax;
    }
    std::int32_t number = 0;
    if (BcdToIntChecked(v.number.re, number) != 0 || number < 1 || number > 9) return kPrgErrSyntax;
    BcdReal back{};
    BcdFromInt(number, back);
    if (BcdEqualTest(back, v.number.re) != kBcdEqual) return kPrgErrSyntax;
    StatGraphSetting setting;
    if (int status = setting.Read(number); status > 0) return PrgStatusToError(status);
    if (!a.Next()) return kPrgErrArgCount;
    int on = 0;
    if (int rc = a.OnOff(&on)) return rc;
    if (!a.Present()) return kPrgErrArgCount;
    std::int32_t type = setting.type;
    if (a.Next()) {
        const std::string word = a.Raw();
        if (a.Present()) {
            const std::uint16_t token = TokenOf(word);
            bool found = false;
            for (const GraphTypeWord& w : kGraphTypes)
                if (w.token == token) type = w.type, found = true;
            if (!found) return kPrgErrSyntax;
        }
    }
    const int shape = ShapeOf(type);
    ListName x, y, freq;
    bool constantFreq = false, freqGiven = false;
    std::int32_t mark = setting.mark;
    bool markGiven = false;
    if (a.Index() == 2 && a.Next()) {
        if (int rc = a.List(&x)) return rc;
        if (a.Next()) {
            if (shape <= 3) {
                if (int rc = a.List(&y)) return rc;
            } else if (shape == 4) {
                if (int rc = a.Freq(&freq, &constantFreq)) return rc;
                freqGiven = a.Present();
            } else {
                const std::string word = a.Raw();
                if (a.Present()) {
                    if (int rc = MarkOf(word, &mark)) return rc;
                    markGiven = true;
                }
            }
            if (a.Next()) {
                if (shape > 2) return kPrgErrArgCount;
                if (int rc = a.Freq(&freq, &constantFreq)) return rc;
                freqGiven = a.Present();
                if (a.Next()) {
                    if (shape != 1) return kPrgErrArgCount;
                    const std::string word = a.Raw();
                    if (a.Present()) {
                        if (int rc = MarkOf(word, &mark)) return rc;
                        markGiven = true;
                    }
                    if (a.More()) return kPrgErrArgCount;
                }
            }
        }
    }
    setting.type = type;
    setting.on = on ? 1 : 0;
    if (x.given) CopyList(x, setting.xFolder, setting.xName);
    if (y.given) CopyList(y, setting.yFolder, setting.yName);
    if (freqGiven) {
        if (constantFreq) {
            std::strcpy(setting.freqFolder, kStatSystemFolder);
            std::memset(setting.freqName, 0, 9);
        } else {
            CopyList(freq, setting.freqFolder, setting.freqName);
        }
    }
    if (markGiven) setting.mark = mark;
    if (int status = setting.Write(number); status != 0) return status > 0 ? PrgStatusToError(status) : kPrgErrMemory;
    return 0;
}

int StatGraphSel(PrgCursor& c) {
    Args a(c);
    int on = 0;
    if (int rc = a.OnOff(&on)) return rc;
    if (!a.Present()) return kPrgErrArgCount;
    int which = 0;  // 0 StatGraphs 1-9, 1 the last calculation's, 2 the switch
    if (a.Next()) {
        std::string text = a.Raw();
        for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (text == "\"reg\"")
            which = 1;
        else if (text == "\"graph\"")
            which = 2;
        else
            return kPrgErrSyntax;
        if (a.More()) return kPrgErrArgCount;
    }
    if (which == 2) {
        if (!StatSysWriteFlag(on != 0)) return kPrgErrMemory;
    } else {
        for (int n = which == 1 ? 0 : 1; n <= (which == 1 ? 0 : 9); ++n) {
            StatGraphSetting setting;
            if (int status = setting.Read(n); status > 0) return PrgStatusToError(status);
            setting.on = on ? 1 : 0;
            if (int status = setting.Write(n); status != 0)
                return status > 0 ? PrgStatusToError(status) : kPrgErrMemory;
        }
    }
    RefreshListEditor();
    return 0;
}

int DrawStat(PrgCursor& c) {
    PrgSkipToStatementEnd(c, false);
    return GrfCmdDrawStat();
}

int MultiSort(PrgCursor& c, bool ascending) {
    Args a(c);
    // The names are counted before any is looked up.
    std::string texts[kMaxSortLists];
    int count = 0;
    for (;;) {
        if (count == kMaxSortLists) return kPrgErrArgCount;
        texts[count] = a.Raw();
        if (!a.Present()) return kPrgErrSyntax;
        ++count;
        if (!a.Next()) break;
    }
    ListName lists[kMaxSortLists];
    for (int i = 0; i < count; ++i)
        if (int rc = ResolveList(texts[i], &lists[i])) return rc;
    StatListRef others[kMaxSortLists - 1];
    for (int i = 1; i < count; ++i) others[i - 1] = {lists[i].folder, lists[i].name};
    const StatListRef key{lists[0].folder, lists[0].name};
    OsBusyBegin();
    // The engine counts the lists that follow the key.
    const int rc = ascending ? StatSortListsAscending(count - 1, key, others)
                             : StatSortListsDescending(count - 1, key, others);
    OsBusyEnd();
    RefreshListEditor();
    return rc;
}

int MultiSortA(PrgCursor& c) {
    return MultiSort(c, true);
}

int MultiSortD(PrgCursor& c) {
    return MultiSort(c, false);
}

int DispListEditor(PrgCursor& c) {
    PrgSkipToStatementEnd(c, false);
    OsOpenWindowOfType(kListEditorType, 0, 1);
    return 0;
}

int DefaultListEditor(PrgCursor& c) {
    PrgSkipToStatementEnd(c, false);
    OsSetSetupFlag(kFlagListWidth, 1);
    ListSysReset();
    if (ListEditorIsCurrent()) OsOpenWindowOfType(kListEditorType, 0, 1);
    return 0;
}

constexpr std::array kCommands = {
    PrgCommandEntry{0xE869, Calculation<kStatKindLinear>},
    PrgCommandEntry{0xE86A, Calculation<kStatKindMedMed>},
    PrgCommandEntry{0xE86B, Calculation<kStatKindQuad>},
    PrgCommandEntry{0xE86C, Calculation<kStatKindCubic>},
    PrgCommandEntry{0xE86D, Calculation<kStatKindQuart>},
    PrgCommandEntry{0xE86E, Calculation<kStatKindLog>},
    PrgCommandEntry{0xE86F, Calculation<kStatKindExp>},
    PrgCommandEntry{0xE870, Calculation<kStatKindAbExp>},
    PrgCommandEntry{0xE871, Calculation<kStatKindPower>},
    PrgCommandEntry{0xE872, Calculation<kStatKindSin>},
    PrgCommandEntry{0xE873, Calculation<kStatKindLogistic>},
    PrgCommandEntry{0xE874, Calculation<kStatKindOneVar>},
    PrgCommandEntry{0xE875, Calculation<kStatKindTwoVar>},
    PrgCommandEntry{0xE876, DispStat},
    PrgCommandEntry{0xE877, StatGraph},
    PrgCommandEntry{0xE878, StatGraphSel},
    PrgCommandEntry{0xE891, DrawStat},
    PrgCommandEntry{0xE892, MultiSortA},
    PrgCommandEntry{0xE893, MultiSortD},
    PrgCommandEntry{0xE894, DispListEditor},
    PrgCommandEntry{0xE897, DefaultListEditor},
};

}  // namespace

std::span<const PrgCommandEntry> PrgStatCalcCommands() {
    return kCommands;
}

}  // namespace tl
