// Programs as a user may type them and compiled areas as a transfer or a
// document may bring them (a program whose source was dropped is run from
// its compiled area alone). Compiling the same source twice gives the same
// bytes and the same result. Every input ends with a status, with no local
// level left open and the main memory sound; a read outside the program is
// caught by the sanitizer, as the interpreter runs an exact-size copy of the
// variable. A break after a budget of polls ends endless loops.
//
// Input: a selector byte, then
//   bit 0 clear: parameter text, 0x00, body text (compiled, then run; bit 1
//                stores a function with statements, called from a Main line);
//   bit 0 set:   a compiled area (parameter list, 0x00, body), stored as a
//                program of kind 1 with no source.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/solve/cas_solve_register.h"
#include "algebra/text/txt_codes.h"
#include "algebra/text/txt_program_store.h"
#include "algebra/text/txt_services.h"
#include "algebra/text/txt_state.h"
#include "algebra/text/txt_tokenize.h"
#include "apps/program/prg_call.h"
#include "apps/program/prg_exec.h"
#include "apps/program/prg_run.h"
#include "apps/program/prg_services.h"
#include "apps/program/prg_state.h"
#include "base/host_bridge.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "fuzz_support.h"
#include "handheld/handheld.h"
#include "numbers/bcd_backend.h"
#include "os/os_services.h"
#include "os/os_state.h"
#include "stats/stat_services.h"
#include "support/break_after_host.h"

namespace {

using namespace tl;

constexpr std::size_t kPollBudget = 400;
constexpr int kMaxResumes = 3;

std::string Le32(std::uint32_t w) {
    return {static_cast<char>(w), static_cast<char>(w >> 8), static_cast<char>(w >> 16),
            static_cast<char>(w >> 24)};
}

bool StoreProgram(std::uint8_t type, std::uint32_t source, std::uint32_t compiled,
                  std::uint32_t kind, const std::string& area) {
    std::string bytes = Le32(source) + Le32(compiled) + Le32(kind) + area;
    bytes.resize((bytes.size() + 3) & ~std::size_t{3}, '\x11');
    return McsStoreVar("main", "prog", type, static_cast<std::uint32_t>(bytes.size()),
                       reinterpret_cast<const std::uint8_t*>(bytes.data())) == 0;
}

std::string Stored() {
    McsAddr data = 0;
    std::uint32_t size = 0;
    if (McsFindVar("main", "prog", nullptr, nullptr, &data, &size) != 0) return {};
    const std::uint8_t* p = McsPtr(data, size);
    return p != nullptr ? std::string(reinterpret_cast<const char*>(p), size) : std::string();
}

// One argument of 1 for each parameter the text names.
std::string Arguments(const std::string& params) {
    if (params.empty()) return {};
    std::string args = "1";
    for (std::size_t i = 0; i < params.size(); ++i) {
        const auto c = static_cast<unsigned char>(params[i]);
        if (c >= 0x80 && c != 0xFF) ++i;
        else if (c == ',') args += ",1";
    }
    return args;
}

void ExpectStatus(int status) {
    fuzz::Expect(status >= 0 && status < 256, "a run ends with a status");
}

void ExpectNoRunLeft() {
    fuzz::Expect(PrgGlobals().callers.empty(), "no call level is left open");
    fuzz::Expect(PrgGlobals().activeRuns == 0, "no run is left active");
    fuzz::Expect(fuzz::StoreCheck() == 0, "the main memory stays sound");
}

void RunProgram(const std::string& params) {
    PrgValue result;
    const std::string args = Arguments(params);
    if (!args.empty() &&
        PrgEvalArgList(args.data(), static_cast<std::uint32_t>(args.size()), result) != 0)
        return;
    PrgErrorPlace place;
    int status = PrgRun("main", "prog", result, &place, false);
    for (int i = 0; status == 105 && i < kMaxResumes; ++i) {
        PrgValue resumed;
        status = PrgRun("", "", resumed, &place, true);
    }
    ExpectStatus(status);
    if (status == 105) PrgAbandonPause();
    ExpectNoRunLeft();
}

void CallFunction(const std::string& params) {
    const std::string line = "prog(" + Arguments(params) + ")";
    std::vector<char> tokens(kTxtLineBytes, 0);
    int length = 0, position = 0;
    if (TxtToTokens(line.c_str(), tokens.data(), &length, &position) != 0) return;
    std::vector<std::uint8_t> value(kTxtLineBytes, 0);
    const char* cursor = tokens.data();
    ExpectStatus(PrgRunLineStatement(&cursor, value.data()));
    ExpectNoRunLeft();
}

void FromSource(bool function, const std::vector<std::uint8_t>& bytes) {
    std::string params, body;
    std::size_t i = 0;
    for (; i < bytes.size() && bytes[i] != 0; ++i) params += static_cast<char>(bytes[i]);
    for (++i; i < bytes.size() && bytes[i] != 0xFF; ++i) body += static_cast<char>(bytes[i]);
    const std::string source = params + '\0' + body + '\xFF';
    if (!StoreProgram(function ? 72 : 71, static_cast<std::uint32_t>(source.size()), 0,
                      function ? 2 : 1, source))
        return;
    int position = -1;
    const int code = TxtWriteTextVar("main", "prog", &position);
    if (code == 0) fuzz::Expect(position == 0, "a compiled program reports no error position");
    const std::string once = Stored();
    int again = -1;
    fuzz::Expect(TxtWriteTextVar("main", "prog", &again) == code && again == position,
                 "compiling again gives the same result");
    fuzz::Expect(Stored() == once, "compiling again gives the same bytes");
    if (code != 0) return;
    if (function)
        CallFunction(params);
    else
        RunProgram(params);
}

void FromCompiledArea(const std::vector<std::uint8_t>& bytes) {
    const std::string area(bytes.begin(), bytes.end());
    if (!StoreProgram(71, 0, static_cast<std::uint32_t>(area.size()), 1, area)) return;
    RunProgram("");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    HandheldResetAll();
    fuzz::FreshBase();
    HostBridgeReset();
    test::BreakAfterHost host(kPollBudget);
    host.SetTickHandler([] {});  // the waits pump; time passes by ticks
    HostSetCurrent(&host);
    CasMemoryReset();
    CasTextBufferOpen();
    HandheldRegisterAll();
    OsDefaultSetupFlags();

    fuzz::Input input(data, size);
    const std::uint8_t selector = input.Byte();
    const std::vector<std::uint8_t> bytes = input.Bytes(0x2000);
    if (selector & 1)
        FromCompiledArea(bytes);
    else
        FromSource((selector & 2) != 0, bytes);

    CasTextBufferClose();
    HandheldResetAll();
    HostResetCurrent();
    return 0;
}
