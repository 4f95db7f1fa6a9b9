// The virtual handheld document: opening, converting and saving .vtl files,
// the restart protocol, the document commands and the settings a run reads
// and writes.
#include "host/qt/tallimor_document.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/base_state.h"
#include "base/host_bridge.h"
#include "base/host_services.h"
#include "base/mcs_store.h"
#include "desktop/desktop.h"
#include "desktop_fixture.h"
#include "exchange/xch_state.h"
#include "exchange/xtl_file.h"
#include "gui/gui_state.h"
#include "documents/flash_store.h"
#include "documents/host_state.h"
#include "documents/document_paths.h"
#include "documents/mcs_image.h"
#include "documents/settings_store.h"
#include "host/qt/calculator_window.h"
#include "host/qt/host_boot.h"
#include "host/qt/host_commands.h"
#include "host/qt/host_ui.h"
#include "os/os_messages.h"

namespace tl {
namespace {

class ScriptedUi final : public HostUi {
public:
    int MessageBox(const std::string& text, HostIcon icon, HostButtons) override {
        boxes.push_back({text, icon});
        return answer;
    }
    std::string FileDialog(const HostFileDialogRequest& request) override {
        requests.push_back(request);
        return Next(files);
    }
    std::string FolderDialog(const std::string& folder) override {
        asked.push_back({folder, std::filesystem::exists(folder)});
        if (whileAsked) whileAsked();
        return Next(folders);
    }

    static std::string Next(std::deque<std::string>& answers) {
        if (answers.empty()) return {};
        std::string a = answers.front();
        answers.pop_front();
        return a;
    }
    bool Said(const std::string& part, HostIcon icon) const {
        for (const auto& b : boxes)
            if (b.icon == icon && b.text.find(part) != std::string::npos) return true;
        return false;
    }

    struct Box {
        std::string text;
        HostIcon icon;
    };
    std::vector<Box> boxes;
    std::vector<HostFileDialogRequest> requests;
    std::deque<std::string> files, folders;
    struct Asked {
        std::string folder;
        bool existed;
    };
    std::vector<Asked> asked;
    std::function<void()> whileAsked;
    int answer = kHostAnswerOk;
};

class TallimorDocumentTest : public test::DesktopFixture {
protected:
    TallimorDocumentTest() {
        HostResetState();
        char pattern[] = "/tmp/tl_document_test.XXXXXX";
        dir = mkdtemp(pattern);
        HostInitSettingsFoldersAt("Tallimor Manager", dir + "/data", dir + "/config", dir);
        HostSetDocumentsFolder(dir + "/docs");
        HostSetUi(&ui);
        HostSetCurrent(host.get());
        GuiGlobals().os.setCurrentAppNumber = [this](int n) { app = n; };
        home = dir + "/docs/KELVO/Tallimor Manager";
    }
    ~TallimorDocumentTest() override {
        HostSetCurrent(nullptr);
        HostResetState();
        std::filesystem::remove_all(dir);
    }

    // A document holding one folder, saved at the path.
    void WriteDocument(const std::string& path, const char* folder) {
        CFlashStore store;
        store.Reset();
        store.CreateFolder(folder);
        ASSERT_EQ(store.Save(path.c_str()), 1);
    }
    static void WriteFile(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static bool Holds(const char* folder) { return HostGetFlashStore().FindFolder(folder) != nullptr; }
    static std::string LastPathSetting() {
        return HostReadSettingString(kSettingsFile, "App", "LastDocumentPath");
    }
    int Restarts() {
        int n = 0;
        for (const GuiMessage& m : Drain()) n += m.type == GuiMsg::kCloseApplication;
        return n;
    }
    // A document whose run has started on the file.
    void StartOn(CQTallimorDocument& doc, const std::string& path) {
        doc.OnNewDocument();
        doc.RememberPath(path);
        doc.StartRun();
    }

    ScriptedUi ui;
    std::string dir, home;
    int app = -1;
};

TEST_F(TallimorDocumentTest, MissingPathBecomesTheHomeDefaultDocument) {
    CQTallimorDocument doc;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_FALSE(doc.OnOpenDocument(dir + "/gone.vtl"));
    EXPECT_TRUE(ui.Said("is inaccessible at the path specified", HostIcon::kError));
    EXPECT_EQ(doc.PathName(), home + "/default.vtl");
    EXPECT_EQ(LastPathSetting(), home + "/default.vtl");
    EXPECT_TRUE(std::filesystem::exists(home + "/default.vtl"));
    // Not among the recent files.
    EXPECT_EQ(HostReadSettingString(kSettingsFile, "Recent File List", "File1"), "");
}

TEST_F(TallimorDocumentTest, MissingPathOpensAnExistingDefaultInsteadOfSavingOverIt) {
    std::filesystem::create_directories(home);
    WriteDocument(home + "/default.vtl", "kept.NFQ");
    CQTallimorDocument doc;
    doc.OnNewDocument();
    EXPECT_FALSE(doc.OnOpenDocument(dir + "/gone.vtl"));
    EXPECT_TRUE(Holds("kept.NFQ"));
    doc.EndRun();
    CFlashStore check;
    ASSERT_EQ(check.Load((home + "/default.vtl").c_str()), 1);
    EXPECT_NE(check.FindFolder("kept.NFQ"), nullptr);
}

TEST_F(TallimorDocumentTest, EmptyLastPathLoadsTheHomeDefaultWhenItExists) {
    std::filesystem::create_directories(home);
    WriteDocument(home + "/default.vtl", "kept.NFQ");
    CQTallimorDocument doc;
    doc.OnNewDocument();
    EXPECT_TRUE(doc.OnOpenDocument(""));
    EXPECT_TRUE(Holds("kept.NFQ"));
    EXPECT_EQ(doc.PathName(), home + "/default.vtl");
}

TEST_F(TallimorDocumentTest, FlashImageIsConvertedIntoAVtlBesideIt) {
    WriteFile(dir + "/old.FLS", "00010002010008docs.NFQ0001020005a.NFX010000000003abc010008main.NFQ0000");
    CQTallimorDocument doc;
    doc.OnNewDocument();
    EXPECT_TRUE(doc.OnOpenDocument(dir + "/old.FLS"));
    EXPECT_TRUE(ui.Said("detected a Flash (.fls) file", HostIcon::kInformation));
    EXPECT_EQ(doc.PathName(), dir + "/old.vtl");
    EXPECT_EQ(doc.GetLastPath(), dir + "/old.vtl");
    EXPECT_FALSE(doc.SaveAtEnd());
    CFlashStore check;
    ASSERT_EQ(check.Load((dir + "/old.vtl").c_str()), 1);
    EXPECT_NE(check.FindFolder("docs.NFQ"), nullptr);
}

TEST_F(TallimorDocumentTest, MainMemoryImageIsConvertedIntoAVtlBesideIt) {
    // A version-1 image: magic, version and base address in little-endian
    // order, then the block of a fresh handheld.
    CFlashStore source;
    source.Reset();
    std::string file(kMcsImageMagic, kMcsImageMagic + 16);
    for (std::uint32_t word : {1u, source.Image()->Base()})
        for (int i = 0; i < 4; ++i) file += char(word >> (8 * i));
    file.append(reinterpret_cast<const char*>(source.Image()->Bytes()), kMcsBlockSize);
    WriteFile(dir + "/old.mcs", file);
    CQTallimorDocument doc;
    doc.OnNewDocument();
    EXPECT_TRUE(doc.OnOpenDocument(dir + "/old.mcs"));
    EXPECT_EQ(doc.PathName(), dir + "/old.vtl");
    EXPECT_EQ(LastPathSetting(), dir + "/old.vtl");
    EXPECT_FALSE(doc.SaveAtEnd());
    CFlashStore check;
    EXPECT_EQ(check.Load((dir + "/old.vtl").c_str()), 1);
}

TEST_F(TallimorDocumentTest, DamagedMcsImageFailsAndTheDocumentIsNotSavedOver) {
    WriteDocument(dir + "/a.vtl", "a.NFQ");
    const std::string before = ReadFile(dir + "/a.vtl");
    WriteFile(dir + "/old.mcs", "not an image");
    CQTallimorDocument doc;
    StartOn(doc, dir + "/a.vtl");
    EXPECT_FALSE(doc.OnOpenDocument(dir + "/old.mcs"));
    EXPECT_TRUE(ui.Said("detected an MCS (.mcs) file", HostIcon::kInformation));
    EXPECT_TRUE(ui.Said("because it seems to be damaged", HostIcon::kError));
    EXPECT_FALSE(std::filesystem::exists(dir + "/old.vtl"));
    doc.EndRun();
    EXPECT_EQ(ReadFile(dir + "/a.vtl"), before);
}

TEST_F(TallimorDocumentTest, DamagedFileReopensThePreviousDocument) {
    WriteDocument(dir + "/good.vtl", "good.NFQ");
    WriteFile(dir + "/bad.vtl", "garbage");
    CQTallimorDocument doc;
    StartOn(doc, dir + "/good.vtl");
    HostAddRecentFile(dir + "/bad.vtl");
    doc.OpenForHandheld(dir + "/bad.vtl", true);
    doc.StartRun();
    EXPECT_TRUE(ui.Said("\"" + dir + "/bad.vtl\"", HostIcon::kError));
    EXPECT_TRUE(Holds("good.NFQ"));
    EXPECT_EQ(doc.PathName(), dir + "/good.vtl");
    EXPECT_EQ(doc.GetLastPath(), dir + "/good.vtl");
    // A file that failed to open leaves the recent list; the others stay.
    for (int i = 0; i < kRecentFileCount; ++i) EXPECT_NE(HostRecentFile(i), dir + "/bad.vtl");
    EXPECT_EQ(HostRecentFile(0), dir + "/good.vtl");
}

TEST_F(TallimorDocumentTest, DamagedOwnDocumentFailsAndIsNeverSavedOver) {
    WriteFile(dir + "/bad.vtl", "garbage");
    WriteDocument(dir + "/good.vtl", "good.NFQ");
    CQTallimorDocument doc;
    StartOn(doc, dir + "/good.vtl");
    std::filesystem::copy_file(dir + "/bad.vtl", dir + "/good.vtl",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_FALSE(doc.OnOpenDocument(dir + "/good.vtl"));
    doc.EndRun();
    EXPECT_EQ(ReadFile(dir + "/good.vtl"), "garbage");
}

TEST_F(TallimorDocumentTest, OneRestartPerRunButOpenStillRecordsItsPath) {
    WriteDocument(dir + "/a.vtl", "a.NFQ");
    CQTallimorDocument doc;
    StartOn(doc, dir + "/a.vtl");
    Drain();
    ui.answer = kHostAnswerYes;
    HostBridgeGlobals().handheldActive = 1;
    EXPECT_TRUE(HostCommand(DocCmd::kReset, false));
    EXPECT_TRUE(doc.MemoryResetPending());
    ui.files.push_back(dir + "/b.vtl");
    EXPECT_TRUE(HostCommand(DocCmd::kOpen, false));
    EXPECT_EQ(Restarts(), 1);
    EXPECT_EQ(doc.GetLastPath(), dir + "/b.vtl");
    EXPECT_EQ(LastPathSetting(), dir + "/b.vtl");
    ASSERT_EQ(ui.requests.size(), 1u);
    EXPECT_EQ(ui.requests[0].folder, dir);
    EXPECT_EQ(ui.requests[0].flags, 0x1004u);
}

TEST_F(TallimorDocumentTest, ReopeningTheOwnFileRestartsWithoutSaving) {
    WriteDocument(dir + "/a.vtl", "a.NFQ");
    CQTallimorDocument doc;
    StartOn(doc, dir + "/a.vtl");
    HostGetFlashStore().CreateFolder("new.NFQ");
    ui.files.push_back(dir + "/a.vtl");
    doc.OnCommand(DocCmd::kOpen);
    EXPECT_EQ(Restarts(), 1);
    EXPECT_EQ(app, 0);
    doc.EndRun();
    doc.StartRun();
    EXPECT_TRUE(Holds("a.NFQ"));
    EXPECT_FALSE(Holds("new.NFQ"));
}

TEST_F(TallimorDocumentTest, NoRestartInExchangeModeAndWithdrawRestoresTheRun) {
    CQTallimorDocument doc;
    StartOn(doc, "");
    HostSetRunMode(1);
    EXPECT_EQ(doc.PostRestartMessage(), 0);
    EXPECT_EQ(Restarts(), 0);
    HostSetRunMode(0);
    doc.OpenForHandheld(doc.PathName(), false);
    EXPECT_FALSE(doc.SaveAtEnd());
    HostSetRunMode(1);
    HostCancelClose();  // the application kept the run going
    EXPECT_TRUE(doc.SaveAtEnd());
    EXPECT_EQ(HostGetRunMode(), 0);
    EXPECT_EQ(doc.PostRestartMessage(), 1);
}

TEST_F(TallimorDocumentTest, ResetEmptiesTheMemoryAtTheEndOfTheRun) {
    WriteDocument(dir + "/a.vtl", "a.NFQ");
    CQTallimorDocument doc;
    StartOn(doc, dir + "/a.vtl");
    HostGetFlashStore().Image()->Bytes()[0x1000] ^= 0xFF;
    ui.answer = kHostAnswerNo;
    doc.OnCommand(DocCmd::kReset);
    EXPECT_FALSE(doc.MemoryResetPending());
    ui.answer = kHostAnswerYes;
    doc.OnCommand(DocCmd::kReset);
    EXPECT_TRUE(ui.Said("Reset Memory?  Are you sure?", HostIcon::kQuestion));
    EXPECT_EQ(Restarts(), 1);
    doc.EndRun();
    EXPECT_FALSE(doc.MemoryResetPending());
    EXPECT_TRUE(Holds("a.NFQ"));  // the flash stays
    const McsStore* image = HostGetFlashStore().Image();
    CFlashStore fresh;
    fresh.Reset();
    EXPECT_EQ(std::vector<uint8_t>(image->Bytes(), image->Bytes() + 0x2000),
              std::vector<uint8_t>(fresh.Image()->Bytes(), fresh.Image()->Bytes() + 0x2000));
}

TEST_F(TallimorDocumentTest, NewOnTheOwnPathEmptiesMemoryAndFlash) {
    WriteDocument(dir + "/a.vtl", "a.NFQ");
    CQTallimorDocument doc;
    StartOn(doc, dir + "/a.vtl");
    ui.files.push_back(dir + "/a.vtl");
    doc.OnCommand(DocCmd::kNew);
    EXPECT_EQ(ui.requests.at(0).title, "Create New Document");
    EXPECT_EQ(ui.requests.at(0).flags, 0xA006u);
    EXPECT_TRUE(doc.MemoryResetPending() && doc.FlashClearPending());
    doc.EndRun();
    CFlashStore check;
    ASSERT_EQ(check.Load((dir + "/a.vtl").c_str()), 1);
    EXPECT_EQ(check.FindFolder("a.NFQ"), nullptr);
}

TEST_F(TallimorDocumentTest, NewOnAnotherPathWritesAnEmptyDocumentAndLeavesTheStore) {
    WriteDocument(dir + "/a.vtl", "a.NFQ");
    CQTallimorDocument doc;
    StartOn(doc, dir + "/a.vtl");
    ui.files.push_back(dir + "/b.vtl");
    doc.OnCommand(DocCmd::kNew);
    EXPECT_TRUE(Holds("a.NFQ"));
    EXPECT_EQ(McsGetStoreBlock(), HostGetFlashStore().Image());
    EXPECT_FALSE(doc.MemoryResetPending());
    EXPECT_EQ(doc.GetLastPath(), dir + "/b.vtl");
    CFlashStore check;
    ASSERT_EQ(check.Load((dir + "/b.vtl").c_str()), 1);
    EXPECT_EQ(check.FindFolder("a.NFQ"), nullptr);
    EXPECT_NE(check.FindFolder("main.NFQ"), nullptr);
}

TEST_F(TallimorDocumentTest, SaveAsTakesThePathAndAFailedSaveSaysSo) {
    WriteDocument(dir + "/a.vtl", "a.NFQ");
    CQTallimorDocument doc;
    StartOn(doc, dir + "/a.vtl");
    ui.files.push_back(dir + "/copy.vtl");
    doc.OnCommand(DocCmd::kSaveAs);
    EXPECT_EQ(doc.PathName(), dir + "/copy.vtl");
    EXPECT_EQ(doc.GetLastPath(), dir + "/copy.vtl");
    EXPECT_EQ(Restarts(), 0);
    std::filesystem::remove(dir + "/copy.vtl");
    std::filesystem::create_directory(dir + "/copy.vtl");  // no file can go there now
    doc.OnCommand(DocCmd::kSave);
    EXPECT_TRUE(ui.Said("Couldn't save copy.vtl", HostIcon::kWarning));
}

TEST_F(TallimorDocumentTest, RestartIntoApplicationOnlyWhenPosted) {
    CQTallimorDocument doc;
    StartOn(doc, "");
    EXPECT_EQ(HostRestartIntoApplication(3), 1);
    EXPECT_EQ(app, 4);
    app = -1;
    EXPECT_EQ(HostRestartIntoApplication(3), 0);
    EXPECT_EQ(app, -1);
    EXPECT_EQ(HostRequestRestart(), 0);
    EXPECT_EQ(app, 0);
    HostSetActiveDocumentPath("/x/y.vtl");
    EXPECT_EQ(LastPathSetting(), "/x/y.vtl");
}

TEST_F(TallimorDocumentTest, ResetFlashStoreLeavesAFreshHandheld) {
    HostGetFlashStore().Reset();
    HostGetFlashStore().CreateFolder("x.NFQ");
    EXPECT_EQ(HostResetFlashStore(), 1);
    EXPECT_FALSE(Holds("x.NFQ"));
    EXPECT_TRUE(Holds("main.NFQ"));
}

TEST_F(TallimorDocumentTest, InaccessibleHomeFolderWarnsAndAsks) {
    HostWriteSettingString(kSettingsFile, "App", "HomeFolder", dir + "/nowhere");
    std::filesystem::create_directories(dir + "/chosen");
    ui.folders.push_back(dir + "/chosen");
    EXPECT_EQ(HostEnsureHomeFolder(), 1);
    EXPECT_TRUE(ui.Said("Your home folder is currently inaccessable", HostIcon::kWarning));
    EXPECT_EQ(HostGetHomeFolder(), dir + "/chosen");
    EXPECT_EQ(HostReadSettingString(kSettingsFile, "App", "HomeFolder"), dir + "/chosen");
}

// The first start asks once: the default folder is offered but made only
// after the answer, and Cancel's default is remembered like a choice.
TEST_F(TallimorDocumentTest, TheFirstStartAsksForTheHomeFolderOnce) {
    const std::string fallback = dir + "/docs/KELVO/Tallimor Manager";
    for (const std::string& answer : {std::string(), dir + "/picked"}) {
        SCOPED_TRACE(answer);
        HostWriteSettingString(kSettingsFile, "App", "HomeFolder", "");
        std::filesystem::remove_all(dir + "/docs");
        HostGlobals().homeFolder.clear();
        ui.asked.clear();
        ui.folders.push_back(answer);
        EXPECT_EQ(HostEnsureHomeFolder(), 1);
        ASSERT_EQ(ui.asked.size(), 1u);
        EXPECT_EQ(ui.asked[0].folder, fallback);
        EXPECT_FALSE(ui.asked[0].existed);
        const std::string home = answer.empty() ? fallback : answer;
        EXPECT_EQ(HostGetHomeFolder(), home);
        EXPECT_TRUE(std::filesystem::is_directory(home));
        EXPECT_EQ(std::filesystem::exists(fallback), answer.empty());
        EXPECT_EQ(HostReadSettingString(kSettingsFile, "App", "HomeFolder"), home);
        // The next start asks nothing.
        HostGlobals().homeFolder.clear();
        EXPECT_EQ(HostEnsureHomeFolder(), 1);
        EXPECT_EQ(HostGetHomeFolder(), home);
        EXPECT_EQ(ui.asked.size(), 1u);
    }
}

// Told to end while asking (the dialog then comes back cancelled), or before:
// no answer is taken, nothing is made, and the next start asks again.
TEST_F(TallimorDocumentTest, AQuitLeavesTheHomeFolderQuestionUnanswered) {
    const std::string fallback = dir + "/docs/KELVO/Tallimor Manager";
    ui.whileAsked = [this] { host->RequestQuit(); };
    EXPECT_EQ(HostEnsureHomeFolder(), 0);
    EXPECT_EQ(ui.asked.size(), 1u);
    EXPECT_EQ(HostGetHomeFolder(), "");
    EXPECT_FALSE(std::filesystem::exists(fallback));
    EXPECT_EQ(HostReadSettingString(kSettingsFile, "App", "HomeFolder"), "");
    // Still quitting: no question at all.
    EXPECT_EQ(HostEnsureHomeFolder(), 0);
    EXPECT_EQ(ui.asked.size(), 1u);
}

TEST_F(TallimorDocumentTest, AnExportedDataFileOnTheCommandLineIsInMainMemoryWhenTheRunStarts) {
    XchRegisterServices();
    // A program "prog" of folder "main".
    std::vector<std::uint8_t> header(49, 0xFF);
    std::copy_n("main", 4, header.begin());
    std::copy_n("prog", 4, header.begin() + 16);
    header[32] = header[33] = header[34] = 0;
    header[35] = 4;
    header[36] = 71;
    header[37] = 'U';
    header[38] = 'Q';
    const std::string xtl = dir + "/prog.xtl";
    ASSERT_EQ(XchWriteXtl(xtl, kXchStoreMainMemory, "main", "prog", header, {1, 2, 3, 4}), 1);
    WriteFile(dir + "/broken.xtl", "VTL.XDATA");

    CQTallimorDocument doc;
    HostOpenFromCommandLine("\"" + dir + "/broken.xtl\"");
    StartOn(doc, "");
    EXPECT_TRUE(ui.boxes.empty());
    HostOpenFromCommandLine("\"" + xtl + "\"");
    StartOn(doc, "");
    std::uint8_t type = 0;
    std::uint32_t size = 0;
    EXPECT_EQ(McsFindVar("main", "prog", &type, nullptr, nullptr, &size), 0);
    EXPECT_EQ(type, 71);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(app, 14);  // the Program application starts with it
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(XchGlobals().writeBack.path, xtl);
    // The same document again keeps the file; another one forgets it.
    doc.OpenForHandheld(doc.PathName(), false);
    EXPECT_EQ(XchGlobals().writeBack.path, xtl);
    doc.OpenForHandheld(dir + "/other.vtl", false);
    EXPECT_TRUE(XchGlobals().writeBack.path.empty());
    DesktopResetAll();
}

TEST_F(TallimorDocumentTest, LanguageAndWindowKindComeFromTheSettingsAndGoBack) {
    HostWriteSettingString(kSettingsFile, "App", "Language", "7");
    HostWriteSettingString(kSettingsFile, "App", "LastActiveWindow", "5");
    int seenLanguage = -2;
    {
        CHandheldRunMode mode;
        EXPECT_EQ(HostBridgeGlobals().windowKind, 5);
        QTimer::singleShot(0, [&] {
            seenLanguage = OsGetLanguage();
            OsSetLanguage(3);
            host->RequestQuit();
            QCoreApplication::postEvent(mode.GetMainWindow()->Widget(), new QEvent(QEvent::User));
        });
        HostRunModeLoop(mode);
        HostBridgeGlobals().windowKind = 0;
    }
    EXPECT_EQ(seenLanguage, 1);
    EXPECT_EQ(HostReadSettingString(kSettingsFile, "App", "Language"), "3");
    EXPECT_EQ(HostReadSettingString(kSettingsFile, "App", "LastActiveWindow"), "0");
}

}  // namespace
}  // namespace tl
