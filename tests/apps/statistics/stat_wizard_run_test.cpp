// Every command of the table chosen, filled and run through the wizard in
// both forms, over the program's statistics commands; and runs checked
// against scipy (tests/data/statistics/wizard_cases.txt, made by
// tools/gen_stat_wizard_cases.py).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "algebra/text/txt_token_table.h"
#include "apps/statistics/stat_anova_pages.h"
#include "apps/statistics/stat_command_table.h"
#include "apps/statistics/stat_wizard_fields.h"
#include "apps/statistics/stat_wizard_results.h"
#include "apps/statistics/stat_wizard_window.h"
#include "gui/gui_message.h"
#include "numbers/bcd_text.h"
#include "os/os_application.h"
#include "os/os_boxes.h"
#include "os/os_launcher.h"
#include "os/os_window_factory.h"
#include "stat_app_fixture.h"

namespace tl {
namespace {

std::vector<std::string> Split(const std::string& text, char at) {
    std::vector<std::string> out;
    std::string part;
    for (char c : text) {
        if (c == at) {
            out.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    out.push_back(part);
    return out;
}

// The handheld caption of a case file's ASCII name.
std::string Caption(const std::string& name) {
    if (name == "mu0") return "\xED\x72\xEC\xF0";
    if (name == "sigma") return "\xED\x78";
    if (name == "xbar") return "\xEE\x0C";
    if (name == "sx") return "s\xED\xE6";
    return name;
}

// The value shown in the result page's field of the caption; "?" when none.
std::string ShownValue(const StatWizardPage& page, const std::string& caption) {
    return StatFindFieldByCaption(page, caption) ? StatFieldValueByCaption(page, caption) : "?";
}

// A shown number read back: the display's exponent and minus signs made plain.
double ToDouble(std::string text) {
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"\xEE\x03", "e"}, {"\xEC\xEB", "-"}})
        for (std::size_t at; (at = text.find(from)) != std::string::npos;)
            text.replace(at, from.size(), to);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    return end && *end == 0 && !text.empty() ? value : std::nan("");
}

class StatWizardRunTest : public StatAppFixture {
protected:
    StatWizardWindow* Open() {
        EXPECT_EQ(OsLaunchStatistics(pm), 1);
        return dynamic_cast<StatWizardWindow*>(OsOpenWindowOfType(3200, 0, 1));
    }
    static void Signal(GuiObject* to, std::uint16_t id, unsigned n) {
        GuiMessage m;
        m.type = GuiSignalType(id, n);
        m.data = id;
        m.target = to;
        to->Message(m);
    }
    // Chooses the command and the form on the command page and goes Next.
    static StatInputPage* Start(StatWizardWindow* w, int command, int form) {
        while (w->State() != StatWizardState::kCommand) Signal(w, StatWizardId::kBack, 8);
        Signal(w->CommandPage(),
               form == kStatListForm ? StatWizardId::kList : StatWizardId::kVariable, 11);
        for (int category = 0; category < 4; ++category)
            for (int i = 0; i < StatCategoryCount(category); ++i)
                if (StatCategoryCommand(category, i) == command) {
                    w->CommandPage()->ChooseCategory(category);
                    w->CommandPage()->ChooseCommand(i);
                }
        Signal(w, StatWizardId::kNext, 8);
        return w->InputPage();
    }
    // list1 and list2 of "system" (token variables) hold the values.
    void FillLists(const std::vector<std::string>& one, const std::vector<std::string>& two) {
        for (const auto& [n, values] : {std::pair{"list1", one}, std::pair{"list2", two}}) {
            const std::uint16_t token = TxtLookupToken(n);
            const char name[3] = {char(token >> 8), char(token & 0xFF), 0};
            if (!values.empty()) MakeList("system", name, values);
        }
    }
};

// Typed values by caption that every command accepts.
const std::map<std::string, std::string>& Typed() {
    static const std::map<std::string, std::string> values = {
        {"\xED\x72\xEC\xF0", "4"},
        {"\xED\x78", "2"},
        {"\xED\x78\xEC\xF1", "2"},
        {"\xED\x78\xEC\xF2", "3"},
        {"\xEE\x0C", "4.5"},
        {"\xEE\x0C\xEC\xF1", "4.5"},
        {"\xEE\x0C\xEC\xF2", "5"},
        {"n", "8"},
        {"n\xEC\xF1", "8"},
        {"n\xEC\xF2", "10"},
        {"s\xED\xE6", "2"},
        {"s\xED\xE6\xEC\xF1", "2"},
        {"s\xED\xE6\xEC\xF2", "3"},
        {"p\xEC\xF0", "0.5"},
        {"x", "3"},
        {"x\xEC\xF1", "4"},
        {"x\xEC\xF2", "6"},
        {"C-Level", "0.95"},
        {"Matrix", "[[1,2][3,4]]"},
        {"Lower", "1"},
        {"Upper", "3"},
        {"\xED\x72", "0"},
        {"df", "5"},
        {"n:df", "3"},
        {"d:df", "4"},
        {"Numtrial", "10"},
        {"pos", "0.3"},
        {"\xED\x71", "2"},
        {"prob", "0.5"},
        {"M", "10"},
        {"N", "20"},
        {"Observed", "list1"},
        {"Expected", "list2"},
    };
    return values;
}

TEST_F(StatWizardRunTest, EveryCommandRunsInBothForms) {
    StatWizardWindow* w = Open();
    ASSERT_NE(w, nullptr);
    FillLists({"1", "2", "3", "4", "5", "6", "7", "8"}, {"2", "3", "5", "4", "7", "8", "9", "11"});
    for (int command = 0; command < kStatCommandCount; ++command) {
        if (!StatCommand(command).name) continue;
        for (int form : {kStatListForm, kStatVariableForm}) {
            StatInputPage* page = Start(w, command, form);
            ASSERT_NE(page, nullptr);
            for (int r = 0; r < StatInputPage::kMaxRows; ++r)
                if (auto* f = dynamic_cast<StatValueField*>(page->FieldAt(r))) {
                    const auto it = Typed().find(f->CaptionText());
                    ASSERT_NE(it, Typed().end()) << command << ": " << f->CaptionText();
                    f->SetText(it->second);
                }
            if (command == StatCmd::kOneWayAnova) {
                page->AnovaField(0)->SelectItem(1);  // list1
                page->AnovaField(1)->SelectItem(2);  // list2
            }
            if (command == StatCmd::kTwoWayAnova)
                Signal(w, StatWizardId::kNext, 8);  // the 2x2 table of list1
            StatSetups setups;
            const int code = page->Run(setups);
            EXPECT_EQ(code, 0) << page->CommandTexts().front();
            if (code != 0) continue;
            Signal(w, StatWizardId::kNext, 8);
            EXPECT_EQ(w->State(), StatWizardState::kResult) << page->CommandText(0);
        }
    }
}

// Each case chosen, filled and run; the result page shows the values scipy
// gives, to nine digits.
TEST_F(StatWizardRunTest, RunsMatchScipy) {
    std::FILE* file = std::fopen(TL_TEST_DATA_DIR "/statistics/wizard_cases.txt", "r");
    ASSERT_NE(file, nullptr);
    std::vector<std::string> cases;
    for (char line[512]; std::fgets(line, sizeof line, file);) {
        std::string text = line;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        if (!text.empty()) cases.push_back(text);
    }
    std::fclose(file);
    ASSERT_GE(cases.size(), 6u);
    StatWizardWindow* w = Open();
    ASSERT_NE(w, nullptr);
    for (const std::string& c : cases) {
        const std::vector<std::string> f = Split(c, '|');
        ASSERT_EQ(f.size(), 6u) << c;
        const int command = std::stoi(f[0]);
        if (!f[4].empty()) FillLists(Split(f[4], ','), {});
        StatInputPage* page = Start(w, command, f[1] == "L" ? kStatListForm : kStatVariableForm);
        ASSERT_NE(page, nullptr) << c;
        if (StatCommand(command).inputs[0].kind == StatInKind::kCondition)
            page->FieldAt(0)->SelectItem(std::stoi(f[2]));
        for (const std::string& typed : Split(f[3], ';')) {
            const std::vector<std::string> kv = Split(typed, '=');
            StatWizardField* field = StatFindFieldByCaption(*page, Caption(kv[0]));
            ASSERT_NE(field, nullptr) << kv[0];
            field->SetText(kv[1]);
        }
        Signal(w, StatWizardId::kNext, 8);
        ASSERT_EQ(w->State(), StatWizardState::kResult) << page->CommandText(0);
        StatWizardResultPage* result = w->ResultPage();
        ASSERT_NE(result, nullptr);
        for (const std::string& out : Split(f[5], ';')) {
            const std::vector<std::string> kv = Split(out, '=');
            const std::string shown = ShownValue(*result, Caption(kv[0]));
            const double want = std::stod(kv[1]);
            EXPECT_NEAR(ToDouble(shown), want, 1.5e-8 * std::fabs(want))
                << page->CommandText(0) << ": " << kv[0] << " shows " << shown;
        }
    }
}

}  // namespace
}  // namespace tl
