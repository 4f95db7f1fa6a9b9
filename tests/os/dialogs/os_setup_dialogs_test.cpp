// The Setup dialogs: what opening shows for stored flags, what Set stores,
// that Default and Cancel store nothing, the reset's two questions, and the
// variable and Presentation-file choices.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "gui/gui_dialog_keys.h"
#include "gui/gui_list_box.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_prompt.h"
#include "gui/gui_tab_panel.h"
#include "gui/gui_toggle_button.h"
#include "kit_fixture.h"
#include "os/dialogs/setup/os_setup_basic.h"
#include "os/dialogs/setup/os_setup_graph.h"
#include "os/dialogs/setup/os_setup_link.h"
#include "os/dialogs/setup/os_setup_other.h"
#include "os/dialogs/setup/os_setup_services.h"
#include "os/os_app_view.h"
#include "os/os_fin_settings.h"
#include "os/os_presentation_files.h"
#include "os/os_state.h"
#include "os/os_window_command.h"
#include "os/os_window_holder.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

using Flags = std::array<int, kOsSetupFlagCount>;

Flags AllFlags() {
    Flags f{};
    for (int i = 0; i < kOsSetupFlagCount; ++i) f[std::size_t(i)] = OsGetSetupFlag(i);
    return f;
}

// The text of the list's selected item.
std::string HeaderText(const GuiListBox* list) {
    const auto* item = list ? dynamic_cast<const GuiPrompt*>(list->CurrentItem()) : nullptr;
    return item && item->Text() ? item->Text() : "";
}

std::vector<std::string> Items(const GuiListBox* list) {
    std::vector<std::string> out;
    for (GuiObject* c = list->FirstChild(); c; c = c->NextSibling()) {
        if (c->Status() & GuiStatus::kNonClient) continue;
        if (auto* p = dynamic_cast<GuiPrompt*>(c)) out.push_back(p->Text() ? p->Text() : "");
    }
    return out;
}

class SetupDialogTest : public KitFixture {
protected:
    SetupDialogTest() {
        GuiGlobals().os.delayMs = [](uint32_t) {};
        OsDefaultSetupFlags();
    }

    static GuiWindow* Make(std::uint16_t command) {
        return OsGlobals().windows.setupDialogs.at(command)();
    }

    // Runs the dialog as the Setup command does; the script acts on it first.
    int Run(GuiWindow* dialog, std::uint16_t command, bool set) {
        script.Key(set ? GuiDialogKeys::kExeCode : GuiDialogKeys::kEscCode).Ticks(2);
        return OsRunSetupDialog(dialog, command);
    }

    // The follow-up codes waiting in the queue; taken out.
    std::vector<std::uint16_t> TakeAfterLoop() {
        std::vector<std::uint16_t> out;
        for (const GuiMessage* m = queue->Head(); m; m = m->link)
            if (m->type == OsMsg::kAfterLoop) out.push_back(m->data);
        queue->PurgeType(OsMsg::kAfterLoop);
        return out;
    }

    static void Signal(GuiWindow* dialog, std::uint16_t type) {
        GuiMessage m;
        m.type = type;
        m.target = dialog;
        dialog->Message(m);
    }
    // A choice made in the list, as the list reports it to the dialog.
    static void Choose(GuiWindow* dialog, GuiListBox* list, int position) {
        OsSetupListSelect(list, position);
        Signal(dialog, GuiSignalType(list->Id(), GuiItemGroup::kChangedSignal));
    }
};

TEST_F(SetupDialogTest, EverySetupCommandOpensItsDialog) {
    using namespace OsSettingsCommand;
    for (const std::uint16_t command : {kPresentation, k3DFormat, kGraphFormat, kBasicFormat,
                                        kCommunication, kFinancialFormat, kAdvancedFormat,
                                        kGeometryFormat}) {
        GuiWindow* dialog = Make(command);
        ASSERT_NE(dialog, nullptr) << command;
        EXPECT_EQ(Run(dialog, command, true), GuiButtonId::kSet - GuiButtonId::kClose) << command;
        EXPECT_EQ(TakeAfterLoop(), std::vector<std::uint16_t>{command});
    }
}

TEST_F(SetupDialogTest, DefaultThenCancelChangesNoFlag) {
    using namespace OsSettingsCommand;
    // Flags away from every default, so that Default moves every control.
    OsSetSetupFlag(kFlagNumberMode, 2);
    OsSetSetupFlag(kFlagNumberDetail, 5);
    OsSetSetupFlag(kFlagAngleUnit, 2);
    OsSetSetupFlag(kFlagComplex, 2);
    OsSetSetupFlag(kFlagTermOrder, 1);
    OsSetSetupFlag(kFlagAdvanced, 3);
    OsSetSetupFlag(kFlagAxes, 0);
    OsSetSetupFlag(38, 0x21);
    OsSetSetupFlag(kFlagPlaySpeed, 9);
    OsSetSetupFlag(47, 0);
    const Flags before = AllFlags();
    for (const std::uint16_t command : {kPresentation, k3DFormat, kGraphFormat, kBasicFormat,
                                        kCommunication, kFinancialFormat, kAdvancedFormat,
                                        kGeometryFormat}) {
        GuiWindow* dialog = Make(command);
        script.Then([dialog] { Signal(dialog, OsSetupId::kDefaultSignal); });
        Run(dialog, command, false);
        EXPECT_EQ(AllFlags(), before) << command;
        EXPECT_TRUE(TakeAfterLoop().empty()) << command;
    }
    EXPECT_EQ(FinGetSetting(kFinDaysInYear), FinSettings().Get(kFinDaysInYear));
}

TEST_F(SetupDialogTest, BasicFormatShowsTheDefaultFlags) {
    auto* dialog = new OsSetupBasicFormatDialog();
    EXPECT_EQ(HeaderText(dialog->NumberList()), "Normal 1");
    EXPECT_EQ(HeaderText(dialog->AngleList()), "Radian");
    EXPECT_EQ(HeaderText(dialog->FolderList()), "main");
    EXPECT_FALSE(dialog->Box(OsSetupBasicFormatDialog::kComplexId)->IsChecked());
    EXPECT_TRUE(dialog->Box(OsSetupBasicFormatDialog::kDescendingId)->IsChecked());
    // Each check box answers to an id of its own.
    std::vector<std::uint16_t> ids;
    for (std::uint16_t id = 1094; id <= 1099; ++id)
        if (dialog->Box(id)) ids.push_back(id);
    EXPECT_EQ(ids.size(), 6u);
    pm->Add(dialog, false);
    GuiPostRedraw(pm);
    GuiRunModalLoop(queue.get());
    EXPECT_TRUE(test::MatchesGolden(Raster(), "setup_basic_format", "os"));
}

TEST_F(SetupDialogTest, BasicFormatSetStoresTheNumberFormat) {
    struct Case {
        const char* text;
        int mode, digits;
    } const cases[] = {{"Fix 3", 1, 3}, {"Normal 2", 0, 2}, {"Sci 0", 2, 0}, {"Normal 1", 0, 1}};
    for (const Case& c : cases) {
        auto* dialog = new OsSetupBasicFormatDialog();
        const std::vector<std::string> items = Items(dialog->NumberList());
        const auto at = std::find(items.begin(), items.end(), c.text);
        ASSERT_NE(at, items.end());
        OsSetupListSelect(dialog->NumberList(), int(at - items.begin()));
        OsSetupSetChecked(dialog->Box(OsSetupBasicFormatDialog::kComplexId), true);
        Run(dialog, OsSettingsCommand::kBasicFormat, true);
        EXPECT_EQ(OsGetSetupFlag(kFlagNumberMode), c.mode) << c.text;
        EXPECT_EQ(OsGetSetupFlag(kFlagNumberDetail), c.digits) << c.text;
        EXPECT_EQ(OsGetSetupFlag(kFlagComplex), 2);
        EXPECT_EQ(TakeAfterLoop(), std::vector<std::uint16_t>{1911});
    }
    // Every stored pair shows again as the position it was stored from.
    for (int position = 0; position < 22; ++position) {
        int mode = -1, digits = -1;
        OsNumberFormatFlags(position, &mode, &digits);
        EXPECT_EQ(OsNumberFormatPosition(mode, digits), position);
    }
    EXPECT_EQ(OsNumberFormatPosition(0, 0), -1);
    EXPECT_EQ(OsNumberFormatPosition(1, 10), -1);
}

TEST_F(SetupDialogTest, BasicFormatStoresTheAngleAndCurrentFolder) {
    int index = 0;
    ASSERT_EQ(McsCreateFolder("work", &index), 0);
    auto* dialog = new OsSetupBasicFormatDialog();
    const std::vector<std::string> folders = Items(dialog->FolderList());
    const auto work = std::find(folders.begin(), folders.end(), "work");
    ASSERT_NE(work, folders.end());
    OsSetupListSelect(dialog->FolderList(), int(work - folders.begin()));
    OsSetupListSelect(dialog->AngleList(), 2);
    Run(dialog, OsSettingsCommand::kBasicFormat, true);
    EXPECT_EQ(OsGetSetupFlag(kFlagAngleUnit), 2);
    char current[9] = {};
    McsGetCurrentFolder(current, nullptr, nullptr);
    EXPECT_STREQ(current, "work");
    // A changed angle that is cancelled stores nothing.
    dialog = new OsSetupBasicFormatDialog();
    EXPECT_EQ(HeaderText(dialog->AngleList()), "Grad");
    OsSetupListSelect(dialog->AngleList(), 1);
    Run(dialog, OsSettingsCommand::kBasicFormat, false);
    EXPECT_EQ(OsGetSetupFlag(kFlagAngleUnit), 2);
}

TEST_F(SetupDialogTest, AdvancedFormatShowsFlag35AndRebuildsOnlyTheChangedSample) {
    OsSetSetupFlag(kFlagAdvanced, 129);
    auto* dialog = new OsSetupAdvancedFormatDialog();
    EXPECT_EQ(HeaderText(dialog->TransformList()), "Pure Math");
    EXPECT_EQ(HeaderText(dialog->FftList()), "Signal Processing");
    EXPECT_TRUE(dialog->PositiveBox()->IsChecked());
    EXPECT_EQ(Items(dialog->TransformList()),
              (std::vector<std::string>{"Modern Physics", "Pure Math", "Probability",
                                        "Classical Physics", "Signal Processing"}));
    Choose(dialog, dialog->TransformList(), 3);
    EXPECT_EQ(dialog->FourierBuilds(), 1);
    EXPECT_EQ(dialog->FftBuilds(), 0);
    OsSetupSetChecked(dialog->PositiveBox(), false);
    Choose(dialog, dialog->FftList(), 2);
    EXPECT_EQ(dialog->FourierBuilds(), 1);
    EXPECT_EQ(dialog->FftBuilds(), 1);
    Run(dialog, OsSettingsCommand::kAdvancedFormat, true);
    EXPECT_EQ(OsGetFlag35Field(0), 3);
    EXPECT_EQ(OsGetFlag35Field(1), 0);
    EXPECT_EQ(OsGetSetupFlag(kFlagFftScaling), 2);
}

class SetupResetTest : public SetupDialogTest {
protected:
    SetupResetTest() {
        OsSetupHookGlobals().resetViewWindow = [] { ++Views()[0]; };
        OsSetupHookGlobals().reset3DViewWindow = [] { ++Views()[1]; };
        Views() = {0, 0};
    }
    static std::array<int, 2>& Views() {
        static std::array<int, 2> counts;
        return counts;
    }
    // The reset command on a plain window, the questions answered by keys.
    void Command(std::initializer_list<std::uint16_t> keys, GuiWindow& window) {
        for (const std::uint16_t key : keys) script.Key(key).Ticks(2);
        GuiMessage m;
        m.type = GuiSignalType(OsSettingsCommand::kResetSetup, 8);
        m.target = &window;
        OsCommonWindowCommand(window, m);
    }
};

TEST_F(SetupResetTest, DeclinedAtEitherQuestionNothingChanges) {
    GuiWindow window(GuiRect(0, 0, 159, 100), 0);
    OsSetSetupFlag(kFlagAngleUnit, 0);
    const Flags before = AllFlags();
    Command({GuiDialogKeys::kEscCode}, window);
    Command({GuiDialogKeys::kExeCode, GuiDialogKeys::kEscCode}, window);
    EXPECT_EQ(AllFlags(), before);
    EXPECT_TRUE(TakeAfterLoop().empty());
    EXPECT_EQ(Views(), (std::array<int, 2>{0, 0}));

    Command({GuiDialogKeys::kExeCode, GuiDialogKeys::kExeCode}, window);
    EXPECT_EQ(OsGetSetupFlag(kFlagAngleUnit), 1);
    EXPECT_EQ(TakeAfterLoop(), std::vector<std::uint16_t>{1907});
    EXPECT_EQ(Views(), (std::array<int, 2>{1, 1}));
}

// Tool pages and panels (types 34 and 35) hand the commands on.
TEST_F(SetupDialogTest, ToolPagesOpenNoSetupDialog) {
    struct Page : GuiWindow {
        explicit Page(std::uint8_t type) : GuiWindow(GuiRect(0, 0, 159, 100), 0) { type_ = type; }
    };
    int opened = 0;
    OsGlobals().windows.setupDialogs[OsSettingsCommand::kBasicFormat] = [&opened]() -> GuiWindow* {
        ++opened;
        return nullptr;
    };
    for (const std::uint8_t type : {34, 35}) {
        Page page(type);
        GuiMessage m;
        m.type = GuiSignalType(OsSettingsCommand::kBasicFormat, 8);
        m.target = &page;
        OsCommonWindowCommand(page, m);
    }
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(TakeAfterLoop().empty());
}

// ---- graph dialogs ----

TEST_F(SetupDialogTest, GraphFormatLoadsItsFlags) {
    struct Case {
        int drawPlot;
        bool checked;
    } const cases[] = {{0, false}, {1, true}, {7, false}};
    for (const Case& c : cases) {
        OsSetSetupFlag(25, std::uint8_t(c.drawPlot));
        auto* dialog = new OsSetupGraphFormatDialog();
        EXPECT_EQ(dialog->BoxOfFlag(25)->IsChecked(), c.checked) << c.drawPlot;
        EXPECT_EQ(HeaderText(dialog->List(OsSetupGraphFormatDialog::kAxesId)), "Number");
        EXPECT_EQ(Items(dialog->List(OsSetupGraphFormatDialog::kTableVarId)),
                  (std::vector<std::string>{"Table Input", "list1", "list2", "list3", "list4",
                                            "list5", "list6", "(Undefined)",
                                            "Select List Name\xEE\x8F"}));
        delete dialog;
    }
}

TEST_F(SetupDialogTest, AChosenPictureStaysWhenGraphFormatIsCancelled) {
    const std::uint8_t picture[16] = {};
    ASSERT_EQ(McsStoreVar("main", "pic1", 77, sizeof picture, picture), 0);
    auto* dialog = new OsSetupGraphFormatDialog();
    GuiListBox* background = dialog->List(OsSetupGraphFormatDialog::kBackgroundId);
    std::string shown;
    int position = -1;
    script.Then([dialog, background] { Choose(dialog, background, 2); })
        .Key(GuiDialogKeys::kExeCode)
        .Ticks(2)
        .Then([&] {
            shown = Items(background)[1];
            position = OsSetupListPosition(background);
        });
    Run(dialog, OsSettingsCommand::kGraphFormat, false);
    EXPECT_EQ(shown, "main\\pic1");
    EXPECT_EQ(position, 1);
    EXPECT_EQ(OsGetSetupFlag(20), 1);
    EXPECT_EQ(OsGetSetupFlag(19), 0);
    EXPECT_EQ(OsSetupVariableText(kOsSetupPictureList, 0, 20), "main\\pic1");
    EXPECT_TRUE(TakeAfterLoop().empty());
}

// Moved or resized with the dialog, the panel keeps its pages in its page
// area: the tab shown later opens where the panel now is, and the shown page
// follows a resize.
// Both tabbed dialogs: the shown page moves and resizes with its panel.
template <class Dialog>
void ExpectPagesFollowThePanel() {
    auto* dialog = new Dialog();
    GuiTabPanel* panel = dialog->Panel();
    GuiRect area = panel->PageArea();
    dialog->ShiftAll(7, 3);
    area.Shift(7, 3);
    panel->SelectTab(1);
    EXPECT_EQ(panel->PageAt(1)->Frame(), area);
    GuiRect frame = panel->Frame();
    frame.bottom = std::int16_t(frame.bottom - 20);
    panel->Resize(frame);
    area.bottom = std::int16_t(area.bottom - 20);
    EXPECT_EQ(panel->PageArea(), area);
    EXPECT_EQ(panel->PageAt(1)->Frame(), area);
    delete dialog;
}

TEST_F(SetupDialogTest, TabbedFormatPagesFollowTheirPanel) {
    ExpectPagesFollowThePanel<OsSetupGraphFormatDialog>();
    ExpectPagesFollowThePanel<OsSetupFinancialFormatDialog>();
}

// The two table sources share "StupList": choosing the second keeps the first.
TEST_F(SetupDialogTest, BothTableListsAreKeptInTheSettingList) {
    char folder[9] = "main";
    char name[9] = "L1";
    ASSERT_EQ(OsCreateList(folder, name, 12, 1, kMcsKindReal), 0);
    auto* dialog = new OsSetupGraphFormatDialog();
    GuiListBox* table = dialog->List(OsSetupGraphFormatDialog::kTableVarId);
    GuiListBox* summary = dialog->List(OsSetupGraphFormatDialog::kSummaryId);
    script.Then([dialog, table] { Choose(dialog, table, 8); }).Key(GuiDialogKeys::kExeCode).Ticks(2);
    script.Then([dialog, summary] { Choose(dialog, summary, 8); })
        .Key(GuiDialogKeys::kExeCode)
        .Ticks(2);
    Run(dialog, OsSettingsCommand::kGraphFormat, true);
    EXPECT_EQ(OsSetupVariableText(kOsSetupTableList, 0, 9), "main\\L1");
    EXPECT_EQ(OsSetupVariableText(kOsSetupTableList, 2, 12), "main\\L1");
    EXPECT_EQ(OsGetSetupFlag(8), 7);
    EXPECT_EQ(OsGetSetupFlag(11), 7);
}

TEST_F(SetupDialogTest, AStoredPictureWithoutFolderIsUndefined) {
    char folder[9] = "system";
    char name[9] = "StupPict";
    ASSERT_EQ(OsCreateList(folder, name, 12, 2, kMcsKindString), 0);
    const std::uint8_t pic[12] = {'p', 'i', 'c'};
    ASSERT_EQ(OsSetListElement("system", "StupPict", 12, 1, kMcsKindString, pic), 0);
    OsSetSetupFlag(20, 1);
    EXPECT_EQ(OsSetupVariableText(kOsSetupPictureList, 0, 20), "(Undefined)");
    const std::uint8_t main[12] = {'m', 'a', 'i', 'n'};
    ASSERT_EQ(OsSetListElement("system", "StupPict", 12, 0, kMcsKindString, main), 0);
    EXPECT_EQ(OsSetupVariableText(kOsSetupPictureList, 0, 20), "main\\pic");
    OsSetSetupFlag(20, 0);
    EXPECT_EQ(OsSetupVariableText(kOsSetupPictureList, 0, 20), "(Undefined)");
}

TEST_F(SetupDialogTest, SelectDataOnAFolderWithoutListsOffersNothing) {
    std::uint8_t folder[12] = {};
    std::uint8_t name[12] = {};
    auto* dialog = new OsSelectDataDialog(OsSelectDataDialog::kLists, folder, name);
    EXPECT_TRUE(Items(dialog->NameList()).empty());
    bool stayed = false;
    script.Key(GuiDialogKeys::kExeCode).Ticks(2).Then([&] { stayed = dialog->IsShown(); });
    script.Key(GuiDialogKeys::kEscCode).Ticks(2);
    OsWindowHolder holder(dialog);
    EXPECT_EQ(holder.Execute(), GuiButtonId::kCancel);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(folder[0], 0);
}

TEST_F(SetupDialogTest, ThreeDFormatMapsAxesAndLabels) {
    OsSetSetupFlag(28, 2);
    OsSetSetupFlag(29, 1);
    auto* dialog = new OsSetup3DFormatDialog();
    EXPECT_EQ(HeaderText(dialog->List(OsSetup3DFormatDialog::kAxesId)), "Box");
    EXPECT_EQ(HeaderText(dialog->List(OsSetup3DFormatDialog::kLabelsId)), "On");
    OsSetupListSelect(dialog->List(OsSetup3DFormatDialog::kAxesId), 2);
    OsSetupListSelect(dialog->List(OsSetup3DFormatDialog::kLabelsId), 1);
    Run(dialog, OsSettingsCommand::k3DFormat, true);
    EXPECT_EQ(OsGetSetupFlag(28), 0);
    EXPECT_EQ(OsGetSetupFlag(29), 0);
}

// ---- Geometry and Financial ----

TEST_F(SetupDialogTest, GeometryFormatShowsItsDefaultsAndSample) {
    auto* dialog = new OsSetupGeometryFormatDialog();
    using D = OsSetupGeometryFormatDialog;
    EXPECT_EQ(HeaderText(dialog->List(D::kNumberId)), "Fix 2");
    EXPECT_EQ(HeaderText(dialog->List(D::kMeasureId)), "Degree");
    EXPECT_EQ(HeaderText(dialog->List(D::kFunctionId)), "Radian");
    EXPECT_EQ(HeaderText(dialog->List(D::kAxesId)), "Off");
    EXPECT_EQ(dialog->Sample(), "90.00");
    Choose(dialog, dialog->List(D::kMeasureId), 0);
    Choose(dialog, dialog->List(D::kNumberId), 3);
    Choose(dialog, dialog->List(D::kAxesId), 0);
    EXPECT_EQ(dialog->Sample(), "1.6");
    Run(dialog, OsSettingsCommand::kGeometryFormat, true);
    EXPECT_EQ(OsGetFlags3839Field(0), 4);
    EXPECT_EQ(OsGetFlags3839Field(1), 1);
    EXPECT_EQ(OsGetFlags3839Field(3), 1);
}

TEST(GeometrySampleTest, TheRightAngleInEachUnitAndFormat) {
    struct Case {
        int angle, format;
        const char* text;
    } const cases[] = {{1, 5, "90.00"}, {2, 4, "100.0"}, {0, 5, "1.57"}, {0, 3, "2."}};
    for (const Case& c : cases)
        EXPECT_EQ(OsGeometrySampleText(c.angle, c.format), c.text) << c.angle << " " << c.format;
}

TEST_F(SetupDialogTest, FinancialFormatReadsAndWritesItsSettings) {
    {
        FinSettings settings;
        settings.Set(kFinDateFormat, 3);
    }
    auto* dialog = new OsSetupFinancialFormatDialog();
    EXPECT_EQ(HeaderText(dialog->ListOfSetting(kFinDateFormat)), "MM/DD/YYYY");
    EXPECT_EQ(FinGetSetting(kFinDateFormat), 3);
    OsSetupListSelect(dialog->ListOfSetting(kFinDateFormat), 2);
    OsSetupListSelect(dialog->ListOfSetting(kFinDaysInYear), 0);
    OsSetupSetChecked(dialog->CopyBox(), false);
    Run(dialog, OsSettingsCommand::kFinancialFormat, true);
    FinSettings stored;
    FinSettingsView view;
    view.Attach(&stored);
    EXPECT_EQ(view.Get(kFinDateFormat), 2);
    EXPECT_EQ(view.Get(kFinDaysInYear), 0);
    EXPECT_EQ(view.Get(kFinCopyCommon), 0);
}

// ---- Communication and Presentation ----

class ScreenCopyTest : public SetupDialogTest {
protected:
    // Presentation files j whose folders are file folders.
    void MakeFiles(std::initializer_list<int> files, int count) {
        int index = 0;
        McsCreateFolder("Presystm", &index);
        char folder[9] = "Presystm";
        char list[9] = "PreFiles";
        ASSERT_EQ(OsCreateList(folder, list, 8, count, kMcsKindString), 0);
        for (const int j : files) {
            const std::string name = "PF" + std::to_string(j + 1);
            std::uint8_t bytes[8] = {};
            std::memcpy(bytes, name.data(), name.size());
            ASSERT_EQ(OsSetListElement("Presystm", "PreFiles", 8, j, kMcsKindString, bytes), 0);
            ASSERT_EQ(McsCreateFolder(name.c_str(), &index), 0);
            char f[9] = {};
            std::memcpy(f, name.data(), name.size());
            char kanri[9] = "FilKanri";
            ASSERT_EQ(OsCreateList(f, kanri, 4, 1, kMcsKindBytes), 0);
            const std::uint8_t one[4] = {1};
            ASSERT_EQ(McsStoreVar(f, "FilNumbr", 78, sizeof one, one), 0);
        }
    }
};

TEST_F(ScreenCopyTest, WithoutFilesOnlyTheOuterDeviceIsOffered) {
    OsSetSetupFlag(46, 1);
    auto* dialog = new OsSetupPresentationDialog();
    EXPECT_EQ(Items(dialog->ScreenCopyList()), std::vector<std::string>{"Outer Device"});
    EXPECT_EQ(OsGetSetupFlag(46), 0);
    OsSetSetupFlag(46, 1);
    Run(dialog, OsSettingsCommand::kPresentation, true);
    std::uint8_t number = 0;
    EXPECT_EQ(OsReadPreFilNo(&number), 0);
    EXPECT_EQ(number, 255);
    EXPECT_EQ(OsGetSetupFlag(46), 0);
}

TEST_F(ScreenCopyTest, UsableFilesAreListedAndTheChoiceIsKept) {
    MakeFiles({1, 2, 4}, 5);
    ASSERT_EQ(McsLockVar("PF5", "FilKanri"), 0);
    auto* dialog = new OsSetupPresentationDialog();
    EXPECT_EQ(Items(dialog->ScreenCopyList()),
              (std::vector<std::string>{"Outer Device", "P2: PF2", "P3: PF3"}));
    OsSetupListSelect(dialog->ScreenCopyList(), 2);
    Run(dialog, OsSettingsCommand::kPresentation, true);
    std::uint8_t number = 0;
    OsReadPreFilNo(&number);
    EXPECT_EQ(number, 2);
    EXPECT_EQ(OsGetSetupFlag(46), 1);

    // Reopening selects it again; a stored number sets flag 46 even when
    // the dialog is cancelled.
    OsSetSetupFlag(46, 0);
    dialog = new OsSetupPresentationDialog();
    EXPECT_EQ(OsSetupListPosition(dialog->ScreenCopyList()), 2);
    EXPECT_EQ(HeaderText(dialog->ScreenCopyList()), "P3: PF3");
    Run(dialog, OsSettingsCommand::kPresentation, false);
    EXPECT_EQ(OsGetSetupFlag(46), 1);
}

TEST_F(ScreenCopyTest, PresentationStoresItsPlaybackSettings) {
    auto* dialog = new OsSetupPresentationDialog();
    EXPECT_EQ(HeaderText(dialog->SpeedList()), "4");
    OsSetupListSelect(dialog->SpeedList(), 9);
    OsSetupSetChecked(dialog->Box(OsSetupPresentationDialog::kRepeatId), true);
    OsSetupSetChecked(dialog->Box(OsSetupPresentationDialog::kPageId), false);
    Run(dialog, OsSettingsCommand::kPresentation, true);
    EXPECT_EQ(OsGetSetupFlag(44), 10);
    EXPECT_EQ(OsGetSetupFlag(43), 1);
    EXPECT_EQ(OsGetSetupFlag(45), 0);
}

TEST_F(ScreenCopyTest, CommunicationShowsCableOneAsUsb) {
    OsSetSetupFlag(47, 1);
    OsSetSetupFlag(49, 0);
    auto* dialog = new OsSetupCommunicationDialog(0);
    using D = OsSetupCommunicationDialog;
    EXPECT_EQ(HeaderText(dialog->List(D::kCableId)), "USB cable");
    EXPECT_EQ(HeaderText(dialog->List(D::kSpeedId)), "115200 bps");
    EXPECT_EQ(HeaderText(dialog->List(D::kWakeupId)), "Off");
    Run(dialog, OsSettingsCommand::kCommunication, true);
    EXPECT_EQ(OsGetSetupFlag(47), 2);
    EXPECT_EQ(OsGetSetupFlag(49), 0);

    // Without its row the wakeup list is still set by Default and stored.
    dialog = new OsSetupCommunicationDialog(1);
    EXPECT_FALSE(dialog->WakeupShown());
    EXPECT_EQ(dialog->List(D::kWakeupId)->Parent(), nullptr);
    script.Then([dialog] { Signal(dialog, OsSetupId::kDefaultSignal); });
    Run(dialog, OsSettingsCommand::kCommunication, true);
    EXPECT_EQ(OsGetSetupFlag(49), 1);
}

}  // namespace
}  // namespace tl
