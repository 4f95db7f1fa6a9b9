#include "apps/program/commands/prg_cmd_graph.h"

#include <array>
#include <cstring>
#include <string>

#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/controller/grf_view.h"
#include "apps/graph/shared/dialogs/grf_graph_apps.h"
#include "apps/graph/shared/editor/grf_graph_memory.h"
#include "apps/graph/shared/window/graph_window.h"
#include "apps/graph/shared/window/grf_program_entry.h"
#include "apps/graphfamily/graph3d_rows.h"
#include "apps/graphfamily/graph3d_window.h"
#include "apps/graphfamily/seq_definitions.h"
#include "apps/graphfamily/seq_table_compute.h"
#include "apps/program/prg_args.h"
#include "apps/program/prg_codes.h"
#include "apps/program/prg_value.h"
#include "apps/program/prg_var_ref.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "base/setup_flags.h"
#include "gui/gui_message.h"
#include "numbers/bcd_real.h"
#include "os/os_app_view.h"
#include "os/os_unavailable_box.h"
#include "os/os_window_factory.h"
#include "os/os_window_registry.h"
#include "os/prg_status_error.h"

namespace tl {

namespace {

constexpr int kMostReals = 5;
constexpr int kErrNoItems = 49;
constexpr int kErrWindow = 135;
constexpr std::uint16_t kZAutoCommand = 3039;
constexpr std::uint16_t kStatGraphVariant = 3002;
constexpr std::uint16_t kConicsRequest = 3001;
constexpr std::uint16_t kGraph3DRequest = 207;
constexpr int kDraw3DCommand = 3101;
constexpr std::int16_t kFunctionTable = 3102;
constexpr std::int16_t kSequenceGraph = 3000;
constexpr int kErrNoSequence = 52;
constexpr int kFlagSequenceSums = 7;

// ---- arguments ----

// n reals one after another (at most five): fewer, an empty one or a sixth
// give 8, another kind 32; reals past n and within five are not used.
int Reals(PrgCursor& c, int n, BcdReal* out) {
    for (int k = 0;; ++k) {
        if (k == kMostReals) return kPrgErrArgument;
        PrgValue v;
        std::uint8_t flags = 0;
        if (int rc = PrgParseArg(c, v, &flags, kPrgEvalNumber)) return rc;
        if (!(flags & kPrgArgPresent)) return kPrgErrArgument;
        if (v.kind != kPrgKindReal) return kPrgErrDataType;
        if (k < n) out[k] = v.number.re;
        if (flags & kPrgArgLast) return k + 1 < n ? kPrgErrArgument : 0;
        PrgNextArg(c);
    }
}

// A real without a fractional part that fits 32 bits: 16 otherwise.
int ToInteger(const BcdReal& value, std::int32_t* out) {
    if (BcdClassify(value) != kBcdClassFinite) return kPrgErrDomain;
    std::int32_t n = 0;
    if (BcdToIntChecked(value, n) != 0) return kPrgErrDomain;
    BcdReal back{};
    BcdFromInt(n, back);
    if (BcdEqualTest(back, value) != kBcdEqual) return kPrgErrDomain;
    *out = n;
    return 0;
}

// Two integers, the pixel's column and row.
int Pixel(PrgCursor& c, std::int32_t* column, std::int32_t* row) {
    BcdReal v[2];
    if (int rc = Reals(c, 2, v)) return rc;
    if (int rc = ToInteger(v[0], column)) return rc;
    return ToInteger(v[1], row);
}

bool MakerRegistered(std::int16_t request) {
    OsWindowRequest q;
    return OsMapWindowRequest(request, q) && OsWindows().windows.count(q.makerKey) != 0;
}

int Unavailable(PrgCursor& c) {
    PrgSkipToStatementEnd(c, false);
    OsShowUnavailableBox();
    return kPrgErrShown;
}

// ---- drawing ----

int Circle(PrgCursor& c) {
    BcdReal v[3];
    if (int rc = Reals(c, 3, v)) return rc;
    return GrfCmdCircle(v[0], v[1], v[2]);
}

int Plot(PrgCursor& c) {
    BcdReal v[2];
    if (int rc = Reals(c, 2, v)) return rc;
    return GrfCmdPlot(v[0], v[1]);
}

int Distance(PrgCursor& c) {
    BcdReal v[4];
    if (int rc = Reals(c, 4, v)) return rc;
    return GrfCmdDistance(v[0], v[1], v[2], v[3]);
}

int Horizontal(PrgCursor& c) {
    BcdReal v[1];
    if (int rc = Reals(c, 1, v)) return rc;
    return GrfCmdHorizontal(v[0]);
}

int Vertical(PrgCursor& c) {
    BcdReal v[1];
    if (int rc = Reals(c, 1, v)) return rc;
    return GrfCmdVertical(v[0]);
}

int Line(PrgCursor& c) {
    BcdReal v[4];
    if (int rc = Reals(c, 4, v)) return rc;
    return GrfDrawSegmentCommand(v[0], v[1], v[2], v[3]);
}

template <int (*Draw)(const BcdReal&, const BcdReal&)>
int WorldPoint(PrgCursor& c) {
    BcdReal v[2];
    if (int rc = Reals(c, 2, v)) return rc;
    return Draw(v[0], v[1]);
}

template <int (*Draw)(std::int32_t, std::int32_t)>
int PixelPoint(PrgCursor& c) {
    std::int32_t column = 0, row = 0;
    if (int rc = Pixel(c, &column, &row)) return rc;
    return Draw(column, row);
}

// Text column,row,value: a number in the display format, a string's
// characters, an expression's text.
int Text(PrgCursor& c) {
    BcdReal v[2];
    std::int32_t column = 0, row = 0;
    for (int k = 0; k < 2; ++k) {
        PrgValue value;
        std::uint8_t flags = 0;
        if (int rc = PrgParseArg(c, value, &flags, kPrgEvalNumber)) return rc;
        if (!(flags & kPrgArgPresent) || (flags & kPrgArgLast)) return kPrgErrArgument;
        if (value.kind != kPrgKindReal) return kPrgErrDataType;
        v[k] = value.number.re;
        PrgNextArg(c);
    }
    if (int rc = ToInteger(v[0], &column)) return rc;
    if (int rc = ToInteger(v[1], &row)) return rc;
    PrgValue value;
    std::uint8_t flags = 0;
    if (int rc = PrgParseArg(c, value, &flags, kPrgEvalBySetup)) return rc;
    if (!(flags & kPrgArgPresent)) return kPrgErrArgument;
    std::string text;
    if (value.IsNumber()) {
        text = PrgValueText(value, false);
        if (text.empty()) return kPrgErrSyntax;
    } else if (value.kind == kPrgKindString || value.kind == kPrgKindExpr) {
        text = PrgValueText(value, value.kind == kPrgKindString);
    } else {
        return kPrgErrDataType;
    }
    return GrfCmdText(column, row, text.c_str());
}

// DrawShade lower,upper[,start[,end[,pattern]]].
int DrawShade(PrgCursor& c) {
    std::string lower, upper;
    std::uint8_t flags = 0;
    PrgParseRawArg(c, &lower, &flags);
    if (!(flags & kPrgArgPresent) || PrgIsLastArg(flags)) return kPrgErrArgCount;
    PrgNextArg(c);
    PrgParseRawArg(c, &upper, &flags);
    if (!(flags & kPrgArgPresent)) return kPrgErrArgCount;
    BcdReal bounds[2];
    int given = 0;
    int pattern = -1;
    while (!PrgIsLastArg(flags)) {
        PrgNextArg(c);
        if (given < 2) {
            PrgValue v;
            if (int rc = PrgParseArg(c, v, &flags, kPrgEvalNumber)) return rc;
            if (!(flags & kPrgArgPresent) || v.kind != kPrgKindReal) return kPrgErrArgument;
            bounds[given++] = v.number.re;
        } else if (given == 2) {
            std::string word;
            PrgParseRawArg(c, &word, &flags);
            if (word.size() == 1 && word[0] >= '1' && word[0] <= '5') pattern = word[0] - '0';
            given = 3;
        } else {
            return kPrgErrArgCount;
        }
    }
    const std::string relation = "{" + lower + "," + upper + "}";
    return GrfShowGraphAndDrawFunction(relation.c_str(), given >= 1 ? &bounds[0] : nullptr,
                                       given >= 2 ? &bounds[1] : nullptr, pattern);
}

// DrawGraph [expression].
int DrawGraph(PrgCursor& c) {
    std::string text;
    std::uint8_t flags = 0;
    PrgParseRawArg(c, &text, &flags);
    if (!PrgIsLastArg(flags)) return kPrgErrArgument;
    return GrfShowGraphAndPlot((flags & kPrgArgPresent) ? text.c_str() : nullptr);
}

// ---- memories ----

enum class Memory { kGraph, kPicture, kView };

// One variable name: 2 when empty, 8 for a second argument; the folder
// where it exists (recall) or would be stored (store).
int MemoryName(PrgCursor& c, bool store, char folder[9], char name[9]) {
    PrgVarRef ref;
    std::uint8_t flags = 0;
    PrgCursor look = c;
    std::string text;
    PrgParseRawArg(look, &text, &flags);
    if (!(flags & kPrgArgPresent)) return kPrgErrSyntax;
    if (!PrgIsLastArg(flags)) return kPrgErrArgument;
    if (int rc = PrgParseNameArg(c, ref, &flags, kPrgRefAny)) return rc;
    if (ref.kind != kPrgRefPlain) return kPrgErrName;
    std::memcpy(folder, ref.folder, 9);
    std::memcpy(name, ref.name, 9);
    if (folder[0]) return 0;
    const int status = store ? OsResolveStoreFolder(folder, name) : OsResolveVar(folder, name);
    return PrgStatusToError(status);
}

void DeleteIfType(const char* folder, const char* name, std::uint8_t type) {
    std::uint8_t found = 0;
    if (McsFindVar(folder, name, &found, nullptr, nullptr, nullptr) == 0 && found == type)
        McsDeleteVar(folder, name);
}

template <Memory M, bool Store>
int MemoryCommand(PrgCursor& c) {
    char folder[9], name[9];
    if (int rc = MemoryName(c, Store, folder, name)) return rc;
    switch (M) {
        case Memory::kGraph:
            if (Store) {
                DeleteIfType(folder, name, kGrfGraphMemoryType);
                return GrfStoreGraphMemory(folder, name);
            } else {
                const int rc = GrfRecallGraphMemory(folder, name);
                if (rc == 0) GrfNotifyGraphEditors(true);
                return rc;
            }
        case Memory::kPicture:
            if (Store) {
                DeleteIfType(folder, name, kOsTypePicture);
                return GrfStorePicture(folder, name, GrfGraphWindowForProgram());
            }
            return GrfRecallPicture(folder, name, GrfGraphWindowForProgram());
        case Memory::kView:
            return Store ? GrfStoreViewWindow(folder, name) : GrfRecallViewWindow(folder, name);
    }
    return 0;
}

// ---- display commands ----

int Cls(PrgCursor& c) {
    PrgSkipToStatementEnd(c, false);
    GraphWindow* w = GrfGraphWindowForProgram();
    if (!w) return kErrWindow;
    PrgSendWindowCommand(w, GraphWindow::kClsCommand);
    return 0;
}

// The initial view with the t values of the angle unit, the log axes and
// the undefined-window mode off, and the picture plotted afresh.
int ClrGraph(PrgCursor& c) {
    PrgSkipToStatementEnd(c, false);
    GrfSetViewWindowSetting0(0);
    GrfResetViewWindow();
    GraphWindow* w = GrfGraphWindowForProgram();
    if (!w) return kErrWindow;
    w->SetPendingPlot(0);
    if (w->ReplotIfSettingsChanged() != 0) return kErrWindow;
    // The view changed even where the settings did not.
    if (w->Controller().Replot() != 0) return kErrWindow;
    w->InvalidateClient();
    return 0;
}

int ZAuto(PrgCursor& c) {
    PrgSkipToStatementEnd(c, false);
    GraphWindow* w = GrfGraphWindowForProgram();
    if (!w) return kErrWindow;
    if (w->WindowVariant() == kStatGraphVariant) return 0;
    return w->Controller().Zoom().Command(kZAutoCommand) != 0 ? kErrWindow : 0;
}

// A table window opened with its command, once its window is in the system.
template <std::int16_t Request>
int TableDisplay(PrgCursor& c) {
    if (!MakerRegistered(Request)) return Unavailable(c);
    PrgSkipToStatementEnd(c, false);
    OsAppView* w = OsOpenWindowOfType(Request, 0, 1);
    if (!w) return kErrWindow;
    PrgSendWindowCommand(w, static_cast<std::uint16_t>(Request));
    return 0;
}

// The function table computed, then drawn in the graph window as a
// connected graph (3109) or as points (3110).
template <std::int16_t Graph>
int TableGraph(PrgCursor& c) {
    if (!MakerRegistered(kFunctionTable)) return Unavailable(c);
    PrgSkipToStatementEnd(c, false);
    OsAppView* table = OsOpenWindowOfType(kFunctionTable, 0, 1);
    if (!table || PrgSendWindowCommand(table, kFunctionTable) != 0) return kErrWindow;
    auto* w = dynamic_cast<GraphWindow*>(OsOpenWindowOfType(Graph, 0, 1));
    if (!w || w->ReplotIfSettingsChanged() != 0) return kErrWindow;
    return 0;
}

// The sequence table of the current type built as the Sequence application
// builds it (52 when no sequence of that type is defined and selected, else
// the generation's own code), then drawn by the sequence graph window with
// the plot command given, which stays its pending command.
int DrawSequenceTable(std::uint16_t command) {
    const int type = SeqCurrentType();
    bool any = false;
    for (int s = 1; s <= 3 && !any; ++s) {
        std::string text;
        bool selected = false;
        any = SeqReadSettingForCommand(s, text, selected, type) != 0 && selected;
    }
    if (!any) return kErrNoSequence;
    if (int rc = SeqTableGenerate(GrfGetSequenceSetting4(), OsGetSetupFlag(kFlagSequenceSums) != 0))
        return rc;
    auto* w = dynamic_cast<GraphWindow*>(OsOpenWindowOfType(kSequenceGraph, 0, 1));
    if (!w || w->ReplotIfSettingsChanged() != 0) return kErrWindow;
    return PrgSendWindowCommand(w, command) != 0 ? kErrWindow : 0;
}

// DrawSeqCon and DrawSeqPlt draw the terms (connected 3135, points 3183);
// DrawSeqEtrCon and DrawSeqEtrPlt draw the running sums (3184, 3185) with
// the sum setting on for the table and the drawing, restored afterwards
// whatever the outcome.
template <std::uint16_t Command, bool Sums>
int SequenceGraph(PrgCursor& c) {
    PrgSkipToStatementEnd(c, false);
    if (!Sums) return DrawSequenceTable(Command);
    const std::uint8_t saved = OsGetSetupFlag(kFlagSequenceSums);
    OsSetSetupFlag(kFlagSequenceSums, 1);
    const int rc = DrawSequenceTable(Command);
    OsSetSetupFlag(kFlagSequenceSums, saved);
    return rc;
}

// The first selected 3D function of the current 3D sheet drawn in the 3D
// graph window: 49 when none is selected.
int Draw3D(PrgCursor& c) {
    PrgSkipToStatementEnd(c, false);
    int sheet = GrfGetGraph3DSetting0();
    if (sheet < 0 || sheet >= kGraph3DSheets) sheet = 0;
    bool selected = false;
    for (int i = 1; i <= kGraph3DRowsPerSheet && !selected; ++i) {
        Graph3DRowTexts row;
        selected = Graph3DReadFunctions(sheet * kGraph3DRowsPerSheet + i, row) && (row.word >> 24) != 0 &&
                   !row.main.empty();
    }
    if (!selected) return kErrNoItems;
    if (!MakerRegistered(kGraph3DRequest)) {
        OsShowUnavailableBox();
        return kPrgErrShown;
    }
    auto* w = dynamic_cast<Graph3DWindow*>(OsOpenWindowOfType(kGraph3DRequest, 0, 1));
    if (!w) return kErrWindow;
    return w->Plot(kDraw3DCommand) != 0 ? kErrWindow : 0;
}

// The conics equation ConicsEq of "system": 49 when missing, 2 when its
// tokens give no text.
int DrawConics(PrgCursor& c) {
    PrgSkipToStatementEnd(c, false);
    const char name[] = "ConicsEq";
    McsAddr data = 0;
    std::uint32_t size = 0;
    if (McsFindVar("system", name, nullptr, nullptr, &data, &size) != 0) return kErrNoItems;
    PrgValue v;
    const std::uint8_t* bytes = McsPtr(data, size);
    if (!bytes) return kPrgErrSyntax;
    v.kind = kPrgKindExpr;
    v.stored.assign(bytes, bytes + size);
    const std::string text = PrgValueText(v, false);
    if (text.empty()) return kPrgErrSyntax;
    if (!MakerRegistered(kConicsRequest)) {
        OsShowUnavailableBox();
        return kPrgErrShown;
    }
    auto* w = dynamic_cast<GraphWindow*>(OsOpenWindowOfType(kConicsRequest, 0, 1));
    if (!w) return kErrWindow;
    return GrfPlotConicText(text, w->Controller()) != 0 ? kErrWindow : 0;
}

constexpr std::array kCommands = {
    PrgCommandEntry{0xE829, Circle},
    PrgCommandEntry{0xE82A, ClrGraph},
    PrgCommandEntry{0xE82B, Cls},
    PrgCommandEntry{0xE82C, Plot},
    PrgCommandEntry{0xE82E, TableDisplay<3102>},  // DispFTable
    PrgCommandEntry{0xE82F, TableDisplay<3104>},  // DispSeqTbl
    PrgCommandEntry{0xE830, TableDisplay<3103>},  // DispSmryTbl
    PrgCommandEntry{0xE831, Distance},
    PrgCommandEntry{0xE832, ZAuto},
    PrgCommandEntry{0xE833, TableGraph<3109>},  // DrawFTGCon
    PrgCommandEntry{0xE834, TableGraph<3110>},  // DrawFTGPlot
    PrgCommandEntry{0xE835, DrawGraph},
    PrgCommandEntry{0xE836, SequenceGraph<3135, false>},  // DrawSeqCon
    PrgCommandEntry{0xE837, SequenceGraph<3183, false>},  // DrawSeqPlt
    PrgCommandEntry{0xE838, SequenceGraph<3184, true>},   // DrawSeqEtrCon
    PrgCommandEntry{0xE839, SequenceGraph<3185, true>},   // DrawSeqEtrPlt
    PrgCommandEntry{0xE83D, Horizontal},
    PrgCommandEntry{0xE83F, Line},
    PrgCommandEntry{0xE841, WorldPoint<GrfCmdPlotChg>},
    PrgCommandEntry{0xE842, WorldPoint<GrfCmdPlotOff>},
    PrgCommandEntry{0xE843, WorldPoint<GrfCmdPlotOn>},
    PrgCommandEntry{0xE84A, PixelPoint<GrfCmdPxlChg>},
    PrgCommandEntry{0xE84B, PixelPoint<GrfCmdPxlOff>},
    PrgCommandEntry{0xE84C, PixelPoint<GrfCmdPxlOn>},
    PrgCommandEntry{0xE84D, MemoryCommand<Memory::kGraph, false>},    // RclGMem
    PrgCommandEntry{0xE84E, MemoryCommand<Memory::kPicture, false>},  // RclPict
    PrgCommandEntry{0xE84F, MemoryCommand<Memory::kView, false>},     // RclVWin
    PrgCommandEntry{0xE856, MemoryCommand<Memory::kGraph, true>},     // StoGMem
    PrgCommandEntry{0xE857, MemoryCommand<Memory::kPicture, true>},   // StoPict
    PrgCommandEntry{0xE858, MemoryCommand<Memory::kView, true>},      // StoVWin
    PrgCommandEntry{0xE85B, Text},
    PrgCommandEntry{0xE85C, Vertical},
    PrgCommandEntry{0xE862, Draw3D},
    PrgCommandEntry{0xE865, TableDisplay<3105>},  // DispDfrTbl
    PrgCommandEntry{0xE8CC, TableDisplay<3106>},  // DispQutTbl
    PrgCommandEntry{0xE8D7, TableDisplay<3107>},  // DispDQTbl
    PrgCommandEntry{0xE8E3, TableDisplay<3108>},  // DispFibTbl
    PrgCommandEntry{0xE918, DrawConics},
    PrgCommandEntry{0xE921, DrawShade},
};

}  // namespace

std::uint16_t PrgSendWindowCommand(OsAppView* window, std::uint16_t code) {
    GuiMessage m;
    m.type = GuiSignalType(code, 8);
    m.data = code;
    m.target = window;
    return window->Message(m);
}

std::span<const PrgCommandEntry> PrgGraphCommands() {
    return kCommands;
}

}  // namespace tl
