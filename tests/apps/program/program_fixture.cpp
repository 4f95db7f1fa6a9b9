#include "program_fixture.h"

#include <cstring>

#include "algebra/kernel/cas_memory.h"
#include "algebra/text/cas_stored_services.h"
#include "algebra/text/txt_program_store.h"
#include "algebra/text/txt_codes.h"
#include "algebra/text/txt_tokenize.h"
#include "apps/program/prg_call.h"
#include "apps/program/prg_exec.h"
#include "base/host_bridge.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "handheld/handheld.h"
#include "os/os_services.h"

namespace tl::test {

namespace {

void ResetLibraries() {
    HandheldResetAll();
    HostBridgeReset();
}

std::string Le32(std::uint32_t w) {
    return {static_cast<char>(w), static_cast<char>(w >> 8), static_cast<char>(w >> 16),
            static_cast<char>(w >> 24)};
}

}  // namespace

std::string Tokens(std::string_view typed) {
    std::vector<char> out(kTxtLineBytes, 0);
    int length = 0, position = 0;
    const std::string text = Src(typed);
    if (TxtToTokens(text.c_str(), out.data(), &length, &position) != 0) return {};
    return std::string(out.data(), static_cast<std::size_t>(length));
}

std::string Src(std::string_view typed) {
    std::string out;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        if (typed[i] == '-' && i + 1 < typed.size() && typed[i + 1] == '>') {
            out += "\xEE\x0F";
            ++i;
        } else if (typed[i] == '\n') {
            out += '\r';
        } else {
            out += typed[i];
        }
    }
    return out;
}

std::string VarBytes(const char* name, const char* folder) {
    McsAddr data = 0;
    std::uint32_t size = 0;
    if (McsFindVar(folder, name, nullptr, nullptr, &data, &size)) return "<none>";
    const auto* p = reinterpret_cast<const char*>(McsPtr(data, size));
    return std::string(p, size);
}

std::string ShownValue(PrgValue& value) {
    if (value.IsNumber() && PrgNumberToStored(value) != 0) return "";
    if (value.stored.size() < 4) return "";
    char* shown = CasStoredToTextSafe(value.stored.data());
    return shown ? shown : "";
}

ProgramTest::ProgramTest() {
    ResetLibraries();
    HostSetCurrent(&host);
    EXPECT_EQ(McsInit(), 0);
    CasMemoryReset();
    CasTextBufferOpen();
    HandheldRegisterAll();
    OsDefaultSetupFlags();
}

ProgramTest::~ProgramTest() {
    CasTextBufferClose();
    ResetLibraries();
    HostResetCurrent();
}

int ProgramTest::Compile(const char* name, std::string_view params, std::string_view body,
                         std::uint8_t type, std::uint32_t kind, int* position) {
    const std::string source = Src(params) + '\0' + Src(body) + '\xFF';
    std::string bytes = Le32(static_cast<std::uint32_t>(source.size())) + Le32(0) + Le32(kind) + source;
    bytes.resize((bytes.size() + 3) & ~std::size_t{3}, '\x11');
    McsDeleteVar("main", name);
    EXPECT_EQ(McsStoreVar("main", name, type, static_cast<std::uint32_t>(bytes.size()),
                          reinterpret_cast<const std::uint8_t*>(bytes.data())),
              0);
    int at = 0;
    const int code = TxtWriteTextVar("main", name, &at);
    if (position) *position = at;
    return code;
}

std::string ProgramTest::Area(const char* name, const char* folder) {
    McsAddr data = 0;
    std::uint32_t size = 0;
    if (McsFindVar(folder, name, nullptr, nullptr, &data, &size) || size < 12) return {};
    const auto* p = reinterpret_cast<const char*>(McsPtr(data, size));
    const std::uint32_t s = HeaderWord(name, 0, folder), c = HeaderWord(name, 4, folder);
    if (12 + s + c > size) return {};
    return std::string(p + 12 + s, c);
}

std::uint32_t ProgramTest::HeaderWord(const char* name, std::uint32_t offset, const char* folder) {
    std::uint8_t w[4] = {};
    McsReadBytes(folder, name, offset, 4, w);
    return w[0] | w[1] << 8 | w[2] << 16 | static_cast<std::uint32_t>(w[3]) << 24;
}

int ProgramTest::Run(const char* name, std::string_view args) {
    result = PrgValue{};
    if (!args.empty()) {
        const std::string tokens = Tokens(args);
        EXPECT_EQ(PrgEvalArgList(tokens.data(), static_cast<std::uint32_t>(tokens.size()), result), 0)
            << args;
    }
    return PrgRun("main", name, result, &place, false);
}

std::string ProgramTest::Line(std::string_view typed) {
    std::vector<char> out(kTxtLineBytes, 0);
    int length = 0, position = 0;
    const std::string text = Src(typed);
    if (int rc = TxtToTokens(text.c_str(), out.data(), &length, &position))
        return "#" + std::to_string(rc);
    out[static_cast<std::size_t>(length)] = '\0';
    std::vector<std::uint8_t> value(kTxtLineBytes, 0);
    const char* cursor = out.data();
    const int rc = PrgRunLineStatement(&cursor, value.data());
    if (rc == 106) return "Done";
    if (rc) return "#" + std::to_string(rc);
    char* shown = CasStoredToTextSafe(value.data());
    return shown ? shown : "?";
}

std::string ProgramTest::Value(std::string_view expression) {
    return Line(expression);
}

}  // namespace tl::test
