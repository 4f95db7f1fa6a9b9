// The application's commands and the open requests of later starts: the
// shell's open command, the single-instance hand-over, recent files and the
// Exchange Window command.
#include "host/qt/host_app_commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QWidget>
#include <cstdio>
#include <fstream>
#include <memory>

#include "base/base_state.h"
#include "frames_fixture.h"
#include "gui/gui_message.h"
#include "documents/document_paths.h"
#include "host/qt/exported_data_template.h"
#include "host/qt/host_commands.h"
#include "host/qt/host_frame.h"
#include "host/qt/host_instance.h"
#include "host/qt/host_run_mode.h"
#include "host/qt/tallimor_document.h"
#include "recording_ui.h"

namespace tl {
namespace {

using ::testing::HasSubstr;

class AppCommandsTest : public test::FramesFixture {
protected:
    AppCommandsTest() {
        HostSetUi(&ui);
        document = std::make_unique<CQTallimorDocument>();
        HostClearRestartPosted();
        path = dir + "/test folder/a.vtl";
        std::filesystem::create_directories(dir + "/test folder");
        std::ofstream(path) << "x";
    }
    ~AppCommandsTest() override {
        document.reset();
        HostSetUi(nullptr);
    }

    int Restarts() {
        int n = 0;
        for (const GuiMessage& m : Drain()) n += m.type == GuiMsg::kCloseApplication;
        return n;
    }

    test::RecordingUi ui;
    std::unique_ptr<CQTallimorDocument> document;
    std::string path;
};

TEST_F(AppCommandsTest, OpenCommandOpensTheFileAtARestart) {
    EXPECT_EQ(HostOpenCommandFor(path), "[open(\"" + path + "\")]");
    EXPECT_TRUE(HostOnDdeCommand("[open(\"" + path + "\")]"));
    EXPECT_EQ(document->GetLastPath(), path);
    EXPECT_EQ(Restarts(), 1);
}

TEST_F(AppCommandsTest, CommandsOfAnotherFormOrInExchangeModeAreNotHandled) {
    const std::string others[] = {"",
                                  "[open(",
                                  "[open(" + path + ")]",
                                  "[print(\"" + path + "\")]",
                                  "open(\"" + path + "\")",
                                  "[open(\"" + path};
    for (const std::string& command : others) EXPECT_FALSE(HostOnDdeCommand(command)) << command;
    HostSetRunMode(1);
    EXPECT_FALSE(HostOnDdeCommand(HostOpenCommandFor(path)));
    HostSetRunMode(0);
    EXPECT_EQ(Restarts(), 0);
    EXPECT_EQ(document->GetLastPath(), "");
    // Handled, but a file of another type is passed over.
    EXPECT_TRUE(HostOnDdeCommand(HostOpenCommandFor(dir + "/notes.txt")));
    EXPECT_EQ(Restarts(), 0);
}

TEST_F(AppCommandsTest, InstanceLockIsOnePerUserAndSettingsFolderOnAnyDisplay) {
    const QString base = HostInstanceLock::NameFor("/home/a/.config");
    EXPECT_TRUE(base.startsWith(QString("CQXInstanceLock-%1-").arg(::getuid()))) << base.toStdString();
    EXPECT_EQ(HostInstanceLock::NameFor("/home/a/.config"), base);
    EXPECT_NE(HostInstanceLock::NameFor("/home/b/.config"), base);
    // Two locks under different names are both first: neither hands over.
    const QString other = HostInstanceLock::NameFor(QString::number(QCoreApplication::applicationPid()));
    HostInstanceLock one(base), two(other);
    EXPECT_TRUE(one.First());
    EXPECT_TRUE(two.First());
}

TEST_F(AppCommandsTest, ALockedSettingsFolderIsNotTakenAndTellsWhereTheFirstRuns) {
    // Sockets that cannot meet (as in two temporary folders), one lock file.
    const QString lock = QString::fromStdString(dir + "/Running.lock");
    const QString pid = QString::number(QCoreApplication::applicationPid());
    auto first = std::make_unique<HostInstanceLock>("tl-lock-a-" + pid, lock);
    ASSERT_TRUE(first->First());
    HostInstanceLock second("tl-lock-b-" + pid, lock);
    EXPECT_FALSE(second.First());
    EXPECT_EQ(second.Holder().rfind("process " + pid.toStdString() + " on ", 0), 0u) << second.Holder();
    EXPECT_FALSE(second.SendToFirst("", 200));
    // Once the first has ended, the next start takes the folder.
    first.reset();
    HostInstanceLock third("tl-lock-c-" + pid, lock);
    EXPECT_TRUE(third.First());
}

TEST_F(AppCommandsTest, ASecondStartHandsItsFileToTheFirstAndSaysWhereItRuns) {
    const QString name = QString("tl-instance-test-%1").arg(QCoreApplication::applicationPid());
    HostInstanceLock first(name);
    ASSERT_TRUE(first.First());
    // The later start runs in a process of its own: the test program itself
    // in its helper role, which connects, hands over the file, prints what
    // the program would say and ends with 0.
    const auto secondStart = [&] {
        QProcess second;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TL_INSTANCE_NAME", name);
        env.insert("TL_INSTANCE_PATH", QString::fromStdString(path));
        // The helper runs its one case whatever shard this program runs in.
        env.remove("GTEST_SHARD_INDEX");
        env.remove("GTEST_TOTAL_SHARDS");
        env.remove("GTEST_SHARD_STATUS_FILE");
        second.setProcessEnvironment(env);
        second.start(QCoreApplication::applicationFilePath(),
                     {"--gtest_filter=InstanceHelper.*", "--gtest_also_run_disabled_tests"});
        EXPECT_TRUE(second.waitForStarted(5000));
        QElapsedTimer clock;
        clock.start();
        while (second.state() != QProcess::NotRunning && clock.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        const std::string out = second.readAllStandardOutput().toStdString();
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0) << out;
        return out;
    };
    const std::string display = HostDisplayName();
    EXPECT_THAT(secondStart(),
                HasSubstr("Tallimor Manager is already running on " + display + "; " + path + " was opened there"));
    EXPECT_EQ(document->GetLastPath(), path);
    EXPECT_EQ(Restarts(), 1);
    // With the Exchange window open the file is not opened, and the later
    // start says so.
    HostSetRunMode(1);
    EXPECT_THAT(secondStart(), HasSubstr("running on " + display + " with its Exchange window open; " + path +
                                         " was not opened"));
    EXPECT_EQ(Restarts(), 0);
    HostSetRunMode(0);
}

TEST_F(AppCommandsTest, RecentFileOpensAndAGoneOneLeavesTheList) {
    const std::string gone = dir + "/gone.vtl";
    HostAddRecentFile(gone);
    HostAddRecentFile(path);
    ASSERT_EQ(HostRecentFile(1), gone);
    HostCommandUi ui0;
    HostAppUpdateCommand(AppCmd::kRecentFirst, ui0);
    EXPECT_EQ(ui0.text, "&1 a.vtl");

    HostAppCommand(AppCmd::kRecentFirst + 1);
    EXPECT_EQ(HostRecentFile(0), path);
    EXPECT_EQ(HostRecentFile(1), "");
    EXPECT_EQ(Restarts(), 0);
    HostAppCommand(AppCmd::kRecentFirst);
    EXPECT_EQ(document->GetLastPath(), path);
    EXPECT_EQ(Restarts(), 1);
}

TEST_F(AppCommandsTest, ExchangeWindowNeedsItsLibrary) {
    HostAppCommand(AppCmd::kExchangeWindow);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"The Exchange window is not available yet."});
    EXPECT_EQ(HostGetRunMode(), 0);
    EXPECT_EQ(Restarts(), 0);

    HostSetExchangeModeMaker([] { return std::unique_ptr<CHostRunMode>(); });
    HostAppCommand(AppCmd::kExchangeWindow);
    EXPECT_EQ(HostGetRunMode(), 1);
    EXPECT_EQ(Restarts(), 1);
}

// An exported-data record that logs what the template does with it.
class LoggedData final : public HostExportedData {
public:
    LoggedData(std::vector<std::string>& log, bool imports) : log_(log), imports_(imports) {}
    bool Import() override {
        log_.push_back("import");
        return imports_;
    }
    void FinishImport() override { log_.push_back("finish"); }

private:
    std::vector<std::string>& log_;
    bool imports_;
};

TEST_F(AppCommandsTest, ExportedDataIsImportedAndTheHandheldRestarts) {
    const std::string xtl = dir + "/data.xtl";
    std::vector<std::string> log;
    std::shared_ptr<HostExportedData> target;
    // Reads fail for "bad", imports fail for "refused".
    HostSetExportedDataServices({
        [&](const std::string& p) -> std::shared_ptr<HostExportedData> {
            log.push_back("read " + p);
            if (p.find("bad") != std::string::npos) return nullptr;
            return std::make_shared<LoggedData>(log, p.find("refused") == std::string::npos);
        },
        [&](const std::string& p, std::shared_ptr<HostExportedData> data) {
            log.push_back("target " + p);
            target = data;
        },
        [&] { log.push_back("clear"); },
    });
    const CExportedDataTemplate xtlTemplate;
    struct Case {
        std::string path;
        std::vector<std::string> steps;
    };
    const Case failing[] = {
        {dir + "/bad.xtl", {"read " + dir + "/bad.xtl"}},
        {dir + "/refused.xtl", {"read " + dir + "/refused.xtl", "import"}},
    };
    for (const Case& c : failing) {
        log.clear();
        EXPECT_EQ(xtlTemplate.OpenDocumentFile(c.path), nullptr);
        EXPECT_EQ(log, c.steps) << c.path;
        EXPECT_EQ(target, nullptr) << c.path;
        EXPECT_EQ(Restarts(), 0) << c.path;
    }

    log.clear();
    EXPECT_EQ(xtlTemplate.OpenDocumentFile(xtl), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"read " + xtl, "import", "target " + xtl, "finish"}));
    EXPECT_NE(target, nullptr);
    EXPECT_EQ(Restarts(), 1);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(CStubTemplate().OpenDocumentFile(dir + "/app.tla"), nullptr);
}

TEST_F(AppCommandsTest, ExportedDataWithoutTheExchangeLibraryChangesNothing) {
    EXPECT_EQ(CExportedDataTemplate().OpenDocumentFile(dir + "/data.xtl"), nullptr);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(Restarts(), 0);
}

// The later start of the test above, run in a process of its own.
TEST(InstanceHelper, DISABLED_SendsTheFileToTheFirst) {
    const QByteArray name = qgetenv("TL_INSTANCE_NAME");
    if (name.isEmpty()) GTEST_SKIP();
    HostInstanceLock later(QString::fromUtf8(name));
    ASSERT_FALSE(later.First());
    const std::string path = qgetenv("TL_INSTANCE_PATH").toStdString();
    ASSERT_TRUE(later.SendToFirst(HostOpenCommandFor(path)));
    std::printf("%s\n", HostHandedOverText(later.FirstDisplay(), path, later.FirstOpensFile()).c_str());
}

}  // namespace
}  // namespace tl
