// The conformance corpus: each case in tests/data/program/*.case stores and
// compiles its programs, sets the scene, runs, and checks what came out. The
// format, a directive per line (program text and listings indented by two
// spaces):
//
//   program NAME [params=a,b] [type=72] [kind=2]   then the body's lines
//   raw NAME HEX...          a type-71 program of kind 1 without source whose
//                            compiled area is the bytes given
//   compile CODE [position P]   the last program's compile result (else 0)
//   disasm NAME              then the expected PrgDisasm listing's lines
//   main LINE => SHOWN       a Main command line and its result ("#code")
//   event key N | event pen X Y | event time MS   host input, one per wait
//   break after N            the N-th break poll answers a break
//   screen SECONDS           the power-off setting that caps Wait
//   run NAME [ARGUMENTS]     a run; `resume` continues a paused one
//   status CODE | error NAME LINE | result => SHOWN
//   value EXPRESSION => SHOWN   | clock MS (the virtual clock's reading)
//   flag N => V | fin N => V   a set-up flag, a byte of the Financial settings
//   folder NAME => 0|1         whether the folder exists
//   type FOLDER NAME => T      a variable's type number, or "none"
//
// Cases are separated by a line "===".
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/program/prg_run.h"
#include "apps/program/prg_value.h"
#include "base/host_bridge.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "os/os_fin_settings.h"
#include "os/os_status.h"
#include "prg_disasm.h"
#include "program_fixture.h"

namespace tl {
namespace {

struct CorpusCase {
    std::string name;
    std::vector<std::string> lines;
};

std::vector<CorpusCase> LoadCases() {
    std::vector<CorpusCase> cases;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(TL_PROGRAM_CASES_DIR))
        if (entry.path().extension() == ".case") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file);
        std::string line;
        int index = 1;
        CorpusCase current{file.stem().string() + "_1", {}};
        while (std::getline(in, line)) {
            if (line == "===") {
                cases.push_back(current);
                current = {file.stem().string() + "_" + std::to_string(++index), {}};
                continue;
            }
            if (!line.empty() && line[0] != '#') current.lines.push_back(line);
        }
        if (!current.lines.empty()) cases.push_back(current);
    }
    return cases;
}

std::string Word(std::istringstream& in) {
    std::string w;
    in >> w;
    return w;
}

// "text => shown"
bool SplitShown(const std::string& rest, std::string* text, std::string* shown) {
    const std::size_t arrow = rest.find(" => ");
    if (arrow == std::string::npos) return false;
    *text = rest.substr(0, arrow);
    *shown = rest.substr(arrow + 4);
    return true;
}

std::string Hex(const std::string& words) {
    std::string out;
    std::istringstream in(words);
    std::string w;
    while (in >> w)
        for (std::size_t i = 0; i + 1 < w.size(); i += 2)
            out += static_cast<char>(std::strtoul(w.substr(i, 2).c_str(), nullptr, 16));
    return out;
}

class CorpusTest : public test::ProgramTest, public ::testing::WithParamInterface<CorpusCase> {
protected:
    void Play(const std::vector<std::string>& lines) {
        int pendingCompile = -1;  // a compile result not checked yet
        std::string lastProgram;
        int status = -1;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            SCOPED_TRACE(line);
            std::istringstream in(line);
            const std::string directive = Word(in);
            std::string rest;
            std::getline(in, rest);
            if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
            if (directive != "compile" && pendingCompile > 0) {
                ADD_FAILURE() << lastProgram << " did not compile: " << pendingCompile;
            }
            if (directive != "compile") pendingCompile = -1;
            const auto indented = [&] {
                std::vector<std::string> block;
                while (i + 1 < lines.size() && lines[i + 1].rfind("  ", 0) == 0)
                    block.push_back(lines[++i].substr(2));
                return block;
            };
            if (directive == "program") {
                std::istringstream words(rest);
                const std::string name = Word(words);
                std::string params;
                int type = 71, kind = 1;
                for (std::string w; words >> w;) {
                    if (w.rfind("params=", 0) == 0) params = w.substr(7);
                    if (w.rfind("type=", 0) == 0) type = std::atoi(w.c_str() + 5);
                    if (w.rfind("kind=", 0) == 0) kind = std::atoi(w.c_str() + 5);
                }
                std::string body;
                for (const std::string& b : indented()) body += (body.empty() ? "" : "\n") + b;
                lastProgram = name;
                pendingCompile = Compile(name.c_str(), params, body, static_cast<std::uint8_t>(type),
                                         static_cast<std::uint32_t>(kind), &position_);
            } else if (directive == "raw") {
                std::istringstream words(rest);
                const std::string name = Word(words);
                std::string hex;
                std::getline(words, hex);
                const std::string area = Hex(hex);
                std::string bytes;
                for (std::uint32_t w : {0u, static_cast<std::uint32_t>(area.size()), 1u})
                    for (int k = 0; k < 4; ++k) bytes += static_cast<char>(w >> (8 * k));
                bytes += area;
                bytes.resize((bytes.size() + 3) & ~std::size_t{3}, '\0');
                McsDeleteVar("main", name.c_str());
                ASSERT_EQ(McsStoreVar("main", name.c_str(), 71, static_cast<std::uint32_t>(bytes.size()),
                                      reinterpret_cast<const std::uint8_t*>(bytes.data())),
                          0);
            } else if (directive == "compile") {
                std::istringstream words(rest);
                const int code = std::atoi(Word(words).c_str());
                EXPECT_EQ(std::max(pendingCompile, 0), code) << lastProgram;
                if (Word(words) == "position") EXPECT_EQ(position_, std::atoi(Word(words).c_str()));
                // A failed compilation keeps the source and no compiled area.
                if (code != 0) EXPECT_EQ(HeaderWord(lastProgram.c_str(), 4), 0u);
                pendingCompile = -1;
            } else if (directive == "disasm") {
                std::string listing;
                int n = 0;
                for (const std::string& b : indented()) listing += std::to_string(++n) + ": " + b + "\n";
                EXPECT_EQ(test::PrgDisasm(Area(rest.c_str())), listing);
            } else if (directive == "main" || directive == "value") {
                std::string text, shown;
                ASSERT_TRUE(SplitShown(rest, &text, &shown));
                EXPECT_EQ(Line(text), shown);
            } else if (directive == "event") {
                std::istringstream words(rest);
                const std::string what = Word(words);
                const int a = std::atoi(Word(words).c_str());
                const int b = std::atoi(Word(words).c_str());
                if (what == "key")
                    host.QueueEvent([a] { HostSetKeyState(a, 1); });
                else if (what == "pen")
                    host.QueueEvent([a, b] {
                        HostSetPenPosition(a, b);
                        HostSetPenDown();
                    });
                else
                    host.QueueEvent([this, a] { host.AdvanceClock(static_cast<std::uint32_t>(a)); });
            } else if (directive == "break") {
                const int n = std::atoi(rest.substr(rest.find(' ') + 1).c_str());
                for (int k = 1; k < n; ++k) host.QueueBreak(0);
                host.QueueBreak(1);
            } else if (directive == "screen") {
                OsSetPowerOffDelay(std::atoi(rest.c_str()));
            } else if (directive == "run") {
                std::istringstream words(rest);
                const std::string name = Word(words);
                std::string args;
                std::getline(words, args);
                if (!args.empty() && args[0] == ' ') args.erase(0, 1);
                status = Run(name.c_str(), args);
            } else if (directive == "resume") {
                status = PrgRun("", "", result, &place, true);
            } else if (directive == "status") {
                EXPECT_EQ(status, std::atoi(rest.c_str()));
            } else if (directive == "error") {
                std::istringstream words(rest);
                EXPECT_EQ(std::string(place.name), Word(words));
                EXPECT_EQ(place.line, std::atoi(Word(words).c_str()));
            } else if (directive == "result") {
                std::string text, shown;
                ASSERT_TRUE(SplitShown(" " + rest, &text, &shown)) << "result => SHOWN";
                PrgValue copy = result;
                EXPECT_EQ(test::ShownValue(copy), shown);
            } else if (directive == "flag" || directive == "fin" || directive == "folder" ||
                       directive == "type") {
                std::string what, shown;
                ASSERT_TRUE(SplitShown(rest, &what, &shown));
                EXPECT_EQ(Observe(directive, what), shown);
            } else if (directive == "clock") {
                EXPECT_EQ(host.TickCount(), static_cast<std::uint32_t>(std::atol(rest.c_str())));
            } else {
                ADD_FAILURE() << "unknown directive " << directive;
            }
        }
        if (pendingCompile > 0) ADD_FAILURE() << lastProgram << " did not compile: " << pendingCompile;
    }

    static std::string Observe(const std::string& directive, const std::string& what) {
        const int n = std::atoi(what.c_str());
        if (directive == "flag") return std::to_string(OsGetSetupFlag(n));
        if (directive == "fin") return std::to_string(FinGetSetting(n));
        if (directive == "folder")
            return McsFindFolder(what.c_str(), nullptr, nullptr) == 0 ? "1" : "0";
        std::istringstream words(what);
        const std::string folder = Word(words), name = Word(words);
        std::uint8_t type = 0;
        if (McsFindVar(folder.c_str(), name.c_str(), &type, nullptr, nullptr, nullptr))
            return "none";
        return std::to_string(type);
    }

    int position_ = 0;
};

TEST_P(CorpusTest, RunsAsTheCaseSays) {
    Play(GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Program, CorpusTest, ::testing::ValuesIn(LoadCases()),
                         [](const ::testing::TestParamInfo<CorpusCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
}  // namespace tl
