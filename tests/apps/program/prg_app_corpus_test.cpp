// The corpus of runs inside the Program application: each case in
// tests/data/program/*.appcase stores its programs, runs one with the Input
// and Message dialogs answered as scripted, and checks the output window's
// texts in order. Directives, one a line (listings indented by two spaces):
//
//   program NAME [params=a,b]   then the body's lines
//   input TEXT               the next dialog gets TEXT and OK ("input" alone:
//                            OK, "input !cancel": Cancel); give them before run
//   run NAME [ARGUMENTS]     the run, its dialogs answered in order
//   status CODE              the run's status
//   asked                    then the prompts of the dialogs shown, in order
//   output                   then the output window's texts in order: a
//                            printed line as it stands, a placed text as
//                            "@X,Y:TEXT"
//   value EXPRESSION => SHOWN
//
// Cases are separated by a line "===".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/program/prg_io_dialog.h"
#include "apps/program/prg_output_window.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_text_box.h"
#include "program_app_fixture.h"
#include "program_fixture.h"

namespace tl::test {
namespace {

struct AppCase {
    std::string name;
    std::vector<std::string> lines;
};

std::vector<AppCase> LoadAppCases() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(TL_PROGRAM_CASES_DIR))
        if (entry.path().extension() == ".appcase") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<AppCase> cases;
    for (const auto& file : files) {
        std::ifstream in(file);
        int index = 1;
        AppCase current{file.stem().string() + "_1", {}};
        for (std::string line; std::getline(in, line);) {
            if (line == "===") {
                cases.push_back(current);
                current = {file.stem().string() + "_" + std::to_string(++index), {}};
            } else if (!line.empty() && line[0] != '#') {
                current.lines.push_back(line);
            }
        }
        if (!current.lines.empty()) cases.push_back(current);
    }
    return cases;
}

class AppCorpusTest : public ProgramAppTest, public ::testing::WithParamInterface<AppCase> {
protected:
    PrgIoDialog* OpenDialog() const {
        for (GuiObject* c = pm->FirstChild(); c; c = c->NextSibling())
            if (auto* d = dynamic_cast<PrgIoDialog*>(c)) return d;
        return nullptr;
    }

    // The answer for the next dialog, as a script step.
    void Answer(const std::string& text) {
        script.Then([this, text] {
            PrgIoDialog* dialog = OpenDialog();
            ASSERT_NE(dialog, nullptr) << "no dialog for the answer " << text;
            asked.push_back(dialog->Text() && dialog->Text()->Text() ? dialog->Text()->Text() : "");
            if (text == "!cancel") {
                TapCentre(dialog->Find(GuiButtonId::kCancel, true));
                return;
            }
            if (dialog->Entry()) dialog->Entry()->SetText(Src(text).c_str());
            TapCentre(dialog->Find(GuiButtonId::kOk, true));
        });
        script.Ticks(2);
    }

    static std::vector<std::string> OutputTexts() {
        std::vector<std::string> out;
        if (const PrgOutputWindow* window = PrgFindOutputWindow())
            for (const PrgOutputItem& item : window->Content().items)
                out.push_back(item.printLine ? item.text
                                             : "@" + std::to_string(item.x) + "," + std::to_string(item.y) +
                                                   ":" + item.text);
        return out;
    }

    void Play(const std::vector<std::string>& lines) {
        ASSERT_NE(Launch(), nullptr);
        std::vector<std::string> answers;
        int status = -1;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            SCOPED_TRACE(line);
            std::istringstream in(line);
            std::string directive, rest;
            in >> directive;
            std::getline(in, rest);
            if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
            const auto indented = [&] {
                std::vector<std::string> block;
                while (i + 1 < lines.size() && lines[i + 1].rfind("  ", 0) == 0) block.push_back(lines[++i].substr(2));
                return block;
            };
            if (directive == "program") {
                std::istringstream words(rest);
                std::string name, params;
                words >> name;
                for (std::string w; words >> w;)
                    if (w.rfind("params=", 0) == 0) params = w.substr(7);
                std::string body;
                for (const std::string& b : indented()) body += (body.empty() ? "" : "\n") + b;
                Store(name.c_str(), params, body);
            } else if (directive == "input") {
                answers.push_back(rest);
            } else if (directive == "run") {
                std::istringstream words(rest);
                std::string name, args;
                words >> name;
                std::getline(words, args);
                if (!args.empty() && args[0] == ' ') args.erase(0, 1);
                script.Then([this, name, args, &status] { status = Run(name.c_str(), args); });
                for (const std::string& a : answers) Answer(a);
                answers.clear();
                Run();
                EXPECT_EQ(OpenDialog(), nullptr) << "a dialog was left unanswered";
            } else if (directive == "status") {
                EXPECT_EQ(status, std::stoi(rest));
            } else if (directive == "asked") {
                std::vector<std::string> expected;
                for (const std::string& b : indented()) expected.push_back(Src(b));
                EXPECT_EQ(asked, expected);
            } else if (directive == "output") {
                std::vector<std::string> expected;
                for (const std::string& b : indented()) expected.push_back(Src(b));
                EXPECT_EQ(OutputTexts(), expected);
            } else if (directive == "value") {
                const std::size_t arrow = rest.find(" => ");
                ASSERT_NE(arrow, std::string::npos);
                EXPECT_EQ(Value(rest.substr(0, arrow).c_str()), rest.substr(arrow + 4));
            } else {
                ADD_FAILURE() << "unknown directive " << directive;
            }
        }
    }

    std::vector<std::string> asked;
};

TEST_P(AppCorpusTest, RunsAsTheCaseSays) {
    Play(GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(ProgramApp, AppCorpusTest, ::testing::ValuesIn(LoadAppCases()),
                         [](const ::testing::TestParamInfo<AppCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
}  // namespace tl::test
