// New Folder, Import, Activate Document and the add-in chooser on a home
// folder holding a virtual handheld, with a scripted chooser and prompter.
#include <gtest/gtest.h>

#include <filesystem>

#include "exchange/items/xch_events.h"
#include "exchange/items/xch_selection.h"
#include "exchange/tree_test_support.h"
#include "exchange/xch_fake_services.h"
#include "exchange/xch_file_commands.h"
#include "exchange/xch_menu_tables.h"
#include "documents/flash_store.h"
#include "documents/mcs_block_scope.h"

namespace tl::test {
namespace {

class Activations {
public:
    explicit Activations(CExchangeItemRef root) : listeners_(this) {
        listeners_.Subscribe(root, kXchEventActivated, &Activations::On);
    }
    std::vector<std::string> seen;

private:
    void On(CExchangeItemRef item) { seen.push_back(item->GetName()); }
    CListenerList<Activations> listeners_;
};

class FileCommandsTest : public TreeFixture {
protected:
    void SetUp() override {
        TreeFixture::SetUp();
        XchSetPrompter(&prompter);
        XchSetFileChooser(&chooser);
        MakeFolder("Home");
        MakeFolder("Out");
        MakeFile("Home/H.vtl");
        HostGlobals().homeFolder = Path("Home");
        prepare = [](const std::string&, FakeHandheld& h) {
            h.mainMemory->AddFolder("main");
            h.flash->AddFolder("Main.NFQ");
        };
        const CExchangeItemRef computer = document.GetComputerRoot();
        computer->Populate();
        home = computer->Children().back();
        handheld = Child(home, "H.vtl");
        ASSERT_TRUE(handheld);
    }
    void Focus(CExchangeItemRef item) {
        pane = CSelectionTracker(item);
        pane.SetCurrent(item);
        document.SetFocusedTracker(&pane);
    }
    bool Run(int id) { return document.Commands().Run(id); }

    FakePrompter prompter;
    FakeChooser chooser;
    CSelectionTracker pane;
    CExchangeItemRef home, handheld;
};

TEST_F(FileCommandsTest, ImportOffersTheChooserOfTheTargetsKind) {
    const CExchangeItemRef notefolio = Child(Child(handheld, "Notefolios"), "Main.NFQ");
    ASSERT_TRUE(notefolio);
    const struct {
        CExchangeItemRef target;
        const char* filter;  // null: no dialog
    } cases[] = {
        {home, kXchComputerImportFilter},
        {handheld, kXchExportedDataFilter},
        {notefolio, nullptr},
    };
    for (const auto& c : cases) {
        chooser.files.clear();
        Focus(c.target);
        EXPECT_EQ(document.Commands().State(kXchCmdImport).enabled, c.filter != nullptr) << c.target->GetName();
        document.OnImport();
        if (!c.filter) {
            EXPECT_TRUE(chooser.files.empty()) << c.target->GetName();
            continue;
        }
        ASSERT_EQ(chooser.files.size(), 1u) << c.target->GetName();
        EXPECT_EQ(chooser.files[0].filter, c.filter);
        EXPECT_EQ(chooser.files[0].folder, Path("Home"));
    }
    // A file's item offers nothing either.
    MakeFile("Home/a.xtl");
    home->SetLoaded(0);
    home->Populate();
    chooser.files.clear();
    Focus(home->FindChild("a.xtl"));
    document.OnImport();
    EXPECT_TRUE(chooser.files.empty());
}

TEST_F(FileCommandsTest, ImportCopiesOnlyAFileOfTheChoosersKinds) {
    MakeFile("Out/Data.vtl");
    MakeFile("Out/notes.txt", "txt");
    Focus(home);
    chooser.fileAnswer = Path("Out/notes.txt");
    Run(kXchCmdImport);
    EXPECT_FALSE(std::filesystem::exists(Path("Home/notes.txt")));
    EXPECT_TRUE(ui.shown.empty());
    chooser.fileAnswer = Path("Out/Data.vtl");
    Run(kXchCmdImport);
    EXPECT_TRUE(home->FindChild("Data.vtl"));
    EXPECT_TRUE(std::filesystem::exists(Path("Out/Data.vtl")));
}

TEST_F(FileCommandsTest, NewFolderRefusesAnExistingNameAndMakesANewOne) {
    MakeFolder("Home/Taken");
    home->SetLoaded(0);
    home->Populate();
    Focus(home);
    prompter.names = {"Taken"};
    Run(kXchCmdNewFolder);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].title, "Error");
    EXPECT_EQ(ui.shown[0].text, "Folder Taken already exists\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Path("Home")), {}), 2);

    prompter.names = {"Fresh"};
    Run(kXchCmdNewFolder);
    EXPECT_TRUE(std::filesystem::is_directory(Path("Home/Fresh")));
    EXPECT_TRUE(home->FindChild("Fresh"));
    EXPECT_EQ(ui.shown.size(), 1u);
    // Cancel makes nothing.
    Run(kXchCmdNewFolder);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Path("Home")), {}), 3);
}

TEST_F(FileCommandsTest, ActivateDocumentSkipsTheRunningDocumentAndRefusesOtherFiles) {
    MakeFile("Home/Other.vtl");
    MakeFile("Home/notes.txt");
    home->SetLoaded(0);
    home->Populate();
    Activations log(document.GetComputerRoot());
    Focus(home);
    SetLastDocument(Path("Home/Other.vtl"));
    chooser.fileAnswer = Path("Home/OTHER.VTL");
    Run(kXchCmdActivateDocument);
    ASSERT_EQ(chooser.files.size(), 1u);
    EXPECT_EQ(chooser.files[0].title, "Choose the Virtual Tallimor to Activate");
    EXPECT_EQ(chooser.files[0].defaultExtension, "vtl");
    EXPECT_TRUE(log.seen.empty());

    chooser.fileAnswer = Path("Home/notes.txt");
    Run(kXchCmdActivateDocument);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "notes.txt is not a valid Virtual Tallimor file");
    EXPECT_TRUE(log.seen.empty());

    SetLastDocument(Path("Home/H.vtl"));
    chooser.fileAnswer = Path("Home/Other.vtl");
    Run(kXchCmdActivateDocument);
    EXPECT_EQ(log.seen, (std::vector<std::string>{"Other.vtl"}));
}

TEST_F(FileCommandsTest, InstallAddInCopiesOnlyAnAddIn) {
    MakeFile("Out/Tool.TLA", "addin");
    MakeFile("Out/tool.txt", "text");
    MakeFolder("Home/Target");
    home->SetLoaded(0);
    home->Populate();
    const CExchangeItemRef target = home->FindChild("Target");
    ASSERT_TRUE(target);
    EXPECT_FALSE(document.InstallAddIn(target));
    ASSERT_EQ(chooser.files.size(), 1u);
    EXPECT_EQ(chooser.files[0].filter, kXchAddinFilter);
    EXPECT_EQ(chooser.files[0].defaultExtension, "tla");

    chooser.fileAnswer = Path("Out/tool.txt");
    EXPECT_FALSE(document.InstallAddIn(target));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "tool.txt is not a valid Tallimor Add-in file");

    chooser.fileAnswer = Path("Out/Tool.TLA");
    EXPECT_TRUE(document.InstallAddIn(target));
    EXPECT_TRUE(std::filesystem::exists(Path("Home/Target/Tool.TLA")));
}

TEST_F(FileCommandsTest, GetOrCreateFileItemMakesAMissingFileAndCopiesAnExistingOne) {
    MakeFolder("Home/Target");
    MakeFile("Out/Copy.vtl");
    home->SetLoaded(0);
    home->Populate();
    const CExchangeItemRef target = home->FindChild("Target");
    const CExchangeItemRef copied = document.GetOrCreateFileItem(target, Path("Out/Copy.vtl"));
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->GetName(), "Copy.vtl");
    EXPECT_TRUE(std::filesystem::exists(Path("Home/Target/Copy.vtl")));
    const CExchangeItemRef made = document.GetOrCreateFileItem(target, Path("Home/Target/New.vtl"));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetName(), "New.vtl");
    EXPECT_EQ(target->FindChild("New.vtl").Get(), made.Get());
}

// The events a new virtual handheld raises on itself, in order.
class NewHandheldEvents {
public:
    explicit NewHandheldEvents(CExchangeItemRef folder) : listeners_(this) {
        listeners_.Subscribe(folder, kXchEventNewHandheldShow, &NewHandheldEvents::Show);
        listeners_.Subscribe(folder, kXchEventNewHandheldSelect, &NewHandheldEvents::Select);
    }
    std::vector<std::string> seen;

private:
    void Show(CExchangeItemRef item) { seen.push_back("show " + item->GetName()); }
    void Select(CExchangeItemRef item) { seen.push_back("select " + item->GetName()); }
    CListenerList<NewHandheldEvents> listeners_;
};

TEST_F(FileCommandsTest, AddVirtualTallimorMakesANumberedNewDocumentInAPcFolderOnly) {
    Focus(home);
    NewHandheldEvents events(home);
    ASSERT_TRUE(Run(kXchCmdAddVirtualHandheld));
    const CExchangeItemRef first = home->FindChild("New Virtual Tallimor.vtl");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetKind(), kXchKindVirtualHandheld);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"show New Virtual Tallimor.vtl",
                                                     "select New Virtual Tallimor.vtl"}));
    // An empty document, on disk at once.
    {
        McsBlockScope keep(McsGetStoreBlock());
        CFlashStore loaded;
        EXPECT_EQ(loaded.Load(Path("Home/New Virtual Tallimor.vtl").c_str()), 1);
        loaded.Clear();
    }
    const CExchangeItemRef second = XchAddVirtualHandheld(document, nullptr, home);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetName(), "New Virtual Tallimor-1.vtl");
    // Not into a handheld.
    EXPECT_FALSE(XchAddVirtualHandheld(document, nullptr, handheld));
    EXPECT_FALSE(XchAddVirtualHandheld(document, nullptr, CExchangeItemRef()));
}

TEST_F(FileCommandsTest, InstallAddInGoesToTheAssistantFolderAndNotToAVirtualHandheld) {
    MakeFile("Out/Tool.tla", "addin");
    Focus(handheld);
    EXPECT_FALSE(document.Commands().State(kXchCmdInstallAddin).enabled);
    EXPECT_FALSE(document.Commands().State(kXchCmdInstallAddinTo).enabled);
    document.GetTallimorsRoot()->Populate();
    const CExchangeItemRef assistant = document.AssistantFolder();
    ASSERT_TRUE(assistant);
    Focus(assistant);
    EXPECT_TRUE(document.Commands().State(kXchCmdInstallAddin).enabled);
    const XchCommandState named = document.Commands().State(kXchCmdInstallAddinTo);
    EXPECT_TRUE(named.enabled);
    EXPECT_EQ(named.text, "Install Add-in to \"" + assistant->GetDisplayName() + "\"...");
    // Cancelled: nothing comes.
    EXPECT_TRUE(Run(kXchCmdInstallAddinTo));
    ASSERT_EQ(chooser.files.size(), 1u);
    EXPECT_EQ(chooser.files[0].filter, kXchAddinFilter);
    chooser.fileAnswer = Path("Out/Tool.tla");
    EXPECT_TRUE(Run(kXchCmdInstallAddin));
    assistant->SetLoaded(0);
    assistant->Populate();
    EXPECT_TRUE(assistant->FindChild("Tool.tla"));
}

TEST(XchFileFilterTest, BarFiltersBecomeQtNameFilters) {
    EXPECT_EQ(XchQtFileFilter(kXchAssistantImportFilter),
              "All Import Data (*.xtl *.fls *.mcs);;Exported Tallimor Data (*xtl);;"
              "Flash Files (*.fls);;MCS Files (*.mcs)");
    EXPECT_EQ(XchQtFileFilter(kXchExportedDataFilter), "Exported Tallimor Data (*.xtl)");
    EXPECT_EQ(XchQtFileFilter(""), "");
    EXPECT_EQ(XchQtFileFilter("Odd|*.x"), "Odd (*.x)");
    // "*xtl" keeps offering .xtl files.
    EXPECT_TRUE(XchMatchesPattern("/a/B.XTL", "*xtl"));
    EXPECT_FALSE(XchMatchesPattern("/a/b.xtl.txt", "*xtl"));
}

}  // namespace
}  // namespace tl::test
