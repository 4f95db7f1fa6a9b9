// The program language's process-wide state in one record with one reset:
// the current level's run state, the running program with the statement
// cursor, the For-loop records, the interpreter's switches, the compile
// state of the compilation in progress, and the hooks that later command
// families fill.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "apps/program/prg_codes.h"
#include "apps/program/prg_compile.h"
#include "apps/program/prg_cursor.h"
#include "numbers/bcd_types.h"

namespace tl {

// The run state of one call level; stored whole as "prg_kCTR".
struct PrgRunState {
    BcdReal switchValue{};
    std::uint8_t forPass = 1;  // 1 fresh loop, 0 looping, 2 a loop has finished
    std::uint8_t condition = 0;
    std::uint8_t callMode = kPrgCallNone;
    std::uint8_t reserved = 0;
};
inline constexpr std::uint32_t kPrgRunStateBytes = 16;

// The program whose statements run, copied out of main memory when it is
// entered: a store during a statement may move main memory, but never this
// copy. The cursor is an offset into it.
struct PrgProgram {
    char folder[9] = {};
    char name[9] = {};
    std::shared_ptr<const std::vector<std::uint8_t>> data;
    std::uint32_t sourceLength = 0;  // S: jump offsets count from data start + S
    std::uint32_t bodyStart = 0;     // after the compiled parameter list
    std::uint32_t end = 0;           // 12 + S + C
    bool IsSet() const { return data != nullptr; }
};

// The values of one counted For loop, kept per call level and For test so
// that nested loops and called functions never share them.
struct PrgLoopRecord {
    int level = 0;
    std::uint32_t testOffset = 0;  // the For test code in the program
    char folder[9] = {};
    char name[9] = {};
    BcdReal current{};
    BcdReal limit{};
    BcdReal step{};
    bool up = true;
    std::uint32_t jumpOffset = 0;  // the For test's jump-if-false code
};

// Services of command families that come later; the defaults report that
// the feature is not available here.
struct PrgHooks {
    // Opens a text variable in the text-variable window.
    void (*openTextEditor)(const char* folder, const char* name) = nullptr;
    // Offers a stored system name to the sequence-term selection.
    void (*selectSequenceTerm)(const char* name) = nullptr;
    // Prepares a graph function of the kind (0 x ... 8 Z) and number for
    // Define and gives its definition word; 0 or a status.
    int (*prepareGraphFunction)(int kind, int number, std::uint32_t* word) = nullptr;
    // Re-post the graph window's pending table graph (commands 3109, 3110)
    // or sequence graph (3135, 3183-3185) after a setting changed; without
    // them the graph redraws at its next activation.
    void (*repostTableGraph)() = nullptr;
    void (*repostSequenceGraph)() = nullptr;
};

// The Program application's own state: the Loader's folder (which follows
// the main memory's current folder unless it is "library") and whether a
// run is paused; both outlive the Loader window.
struct PrgAppState {
    char loaderFolder[9] = {};
    bool paused = false;
};

struct PrgState {
    PrgRunState run;
    PrgProgram program;
    std::uint32_t cursor = 0;
    // The callers' programs while their callees run, one per open call.
    std::vector<PrgProgram> callers;
    std::vector<PrgLoopRecord> loops;
    // Expression statements evaluate into this many bytes: kPrgRunBytes
    // while a run is active, kPrgLineBytes for Main command lines.
    int bufferBytes = kPrgLineBytes;
    int activeRuns = 0;
    bool systemChanged = false;
    // Set by Main (and Notefolio) while they evaluate an entry.
    bool mainEvaluation = false;
    PrgCompileState compile{};
    PrgHooks hooks;
    PrgAppState app;
    // The command routines, entry = token - E829; filled on first use.
    std::array<int (*)(PrgCursor&), kPrgTableEntries> commands{};
};

PrgState& PrgGlobals();
// Back to program start: no program, no loops, default hooks and switches,
// and the host's program names emptied.
void PrgResetState();

void PrgSetMainEvaluation(bool on);
bool PrgGetSystemChanged();
void PrgSetSystemChanged(bool on);

}  // namespace tl
