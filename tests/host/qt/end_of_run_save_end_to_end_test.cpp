// The end of a run through the real program when the document cannot be
// saved: File > Save, File > Exit and closing the window say why and let the
// user stay with the work; an application switch asks once and then keeps
// the work without asking; a signal, where nobody can answer, leaves a
// recovery copy that the next start offers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/mcs_store.h"
#include "documents/mcs_block_scope.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "host/qt/resizable_lcd_window.h"
#include "support/file_size_limit.h"

namespace tl {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

class EndOfRunSave : public test::HandheldSession {
protected:
    // The LCD's bytes as the frame buffer holds them.
    static std::vector<std::uint8_t> LcdBytes() {
        const GuiRaster r = LcdRaster();
        std::vector<std::uint8_t> out;
        for (int y = 0; y < r.height; ++y)
            out.insert(out.end(), r.rows[y], r.rows[y] + (r.width + 7) / 8);
        return out;
    }
    static void PostWake(QWidget* window) { QCoreApplication::postEvent(window, new QEvent(QEvent::User)); }
    static bool FolderInMainMemory(const char* name) {
        McsBlockScope keep(McsGetStoreBlock());
        McsAddr entry{};
        int index = 0;
        return McsFindFolder(name, &entry, &index) == 0;
    }

    std::vector<std::uint8_t> typed_;
    std::unique_ptr<test::FileSizeLimit> limit_;
};

// Standard error into a pipe for a while: a file would be cut by the size
// limit like the document.
class StderrPipe {
public:
    StderrPipe() {
        std::fflush(stderr);
        if (::pipe(fds_) != 0) return;
        saved_ = ::dup(2);
        ::dup2(fds_[1], 2);
        ::close(fds_[1]);
    }
    ~StderrPipe() { Take(); }
    // What was written meanwhile; standard error is back.
    std::string Take() {
        if (saved_ < 0) return {};
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = ::read(fds_[0], buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(n));
        ::close(fds_[0]);
        return text;
    }

private:
    int fds_[2] = {-1, -1};
    int saved_ = -1;
};

TEST_F(EndOfRunSave, SaveExitAndCloseSayWhyAndTheUserStaysWithTheWork) {
    StartIn(1);
    Type("12+12");
    Key(Qt::Key_Return);
    Then([this] {
        typed_ = LcdBytes();
        limit_ = std::make_unique<test::FileSizeLimit>(64);
        Frame()->OnCommand(DocCmd::kSave);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, "Couldn't save default.vtl\n\nFile too large.");
        // File > Exit, and Cancel: stay.
        ui.answers = {kHostAnswerCancel};
        Frame()->OnCommand(HostCmd::kExit);
        PostWake(Frame()->Widget());
    });
    Then([this] {
        ASSERT_EQ(ui.boxes.size(), 2u);
        EXPECT_THAT(ui.boxes[1].text, HasSubstr("Couldn't save default.vtl\n\nFile too large."));
        EXPECT_THAT(ui.boxes[1].text, HasSubstr("Cancel stays"));
        EXPECT_TRUE(HostIsRunning());
        EXPECT_EQ(LcdBytes(), typed_) << "the handheld came back without the work";
        // Closing the window: Save As fails too and says so; then stay.
        ui.answers = {kHostAnswerYes, kHostAnswerCancel};
        ui.files = {HostGetHomeFolder() + "/elsewhere.vtl"};
        Frame()->Widget()->close();
        PostWake(Frame()->Widget());
    });
    Then([this] {
        ASSERT_EQ(ui.boxes.size(), 4u);
        EXPECT_THAT(ui.boxes[3].text, HasSubstr("Couldn't save elsewhere.vtl\n\nFile too large."));
        EXPECT_EQ(LcdBytes(), typed_);
        EXPECT_EQ(HostGetDocument()->FileTitle(), "default.vtl");
        limit_.reset();
    });
    ASSERT_TRUE(Run());
    // With room again, the quit saved the work where it belongs.
    EXPECT_EQ(ui.boxes.size(), 4u);
    EXPECT_GT(fs::file_size(HostGetHomeFolder() + "/default.vtl"), 64u);
    EXPECT_FALSE(fs::exists(HostGetHomeFolder() + "/elsewhere.vtl"));
}

TEST_F(EndOfRunSave, NoAtExitWithoutRoomForARecoveryCopyStaysAndStandardErrorSaysSo) {
    StartIn(1);
    Type("NewFolder work");
    Key(Qt::Key_Return);
    std::string said;
    std::unique_ptr<StderrPipe> stderrPipe;
    Then([&] {
        limit_ = std::make_unique<test::FileSizeLimit>(64);
        // No, the box that says why; a Cancel left for a question asked again.
        ui.answers = {kHostAnswerNo, kHostAnswerOk, kHostAnswerCancel};
        stderrPipe = std::make_unique<StderrPipe>();
        Frame()->OnCommand(HostCmd::kExit);
        PostWake(Frame()->Widget());
    });
    Then([&] {
        said = stderrPipe->Take();
        limit_.reset();
        // The question, then why no copy was kept; not asked again.
        EXPECT_EQ(ui.boxes.size(), 2u);
        EXPECT_THAT(ui.boxes.back().text, HasSubstr("Your work is still in Tallimor Manager."));
        EXPECT_EQ(ui.answers.size(), 1u);
        EXPECT_TRUE(HostIsRunning());
        EXPECT_TRUE(FolderInMainMemory("work"));
    });
    ASSERT_TRUE(Run());
    EXPECT_THAT(said, HasSubstr("No recovery copy could be written either"));
    EXPECT_THAT(said, HasSubstr("your work is still in Tallimor Manager"));
    EXPECT_THAT(said, Not(HasSubstr("lost")));
    EXPECT_GT(fs::file_size(HostGetHomeFolder() + "/default.vtl"), 64u);
}

// Every application switch saves: on a full disk the first one asks, the
// next ones keep the work in memory and try again without asking, the title
// marking the document unsaved and the status line saying why.
TEST_F(EndOfRunSave, AFullDiskAsksOnceAcrossThreeApplicationSwitchesAndTheWorkStays) {
    StartResizable();
    StartIn(1);
    Type("NewFolder work");
    Key(Qt::Key_Return);
    const auto statusLine = [this] {
        auto* window = dynamic_cast<CQResizableLCDWindow*>(Frame());
        return window ? window->PaneText(0).toStdString() : std::string("no resizable window");
    };
    Then([this] {
        limit_ = std::make_unique<test::FileSizeLimit>(64);
        // Cancel (stay) to every question asked.
        ui.answers = {kHostAnswerCancel, kHostAnswerCancel, kHostAnswerCancel};
        Frame()->OnCommand(HostCmd::kMenu);
    });
    Then([this] { Frame()->OnCommand(HostCmd::kMain); });
    Then([this] { Frame()->OnCommand(HostCmd::kMenu); });
    Then([&] {
        EXPECT_EQ(ui.boxes.size(), 1u);
        EXPECT_THAT(ui.boxes.front().text, HasSubstr("Couldn't save default.vtl\n\nFile too large."));
        EXPECT_TRUE(FolderInMainMemory("work"));
        EXPECT_EQ(Frame()->Widget()->windowTitle().toStdString(), "*default.vtl");
        EXPECT_EQ(statusLine(), "Not saved: File too large.");
        // Room again: the next switch saves, still without a question.
        limit_.reset();
        Frame()->OnCommand(HostCmd::kMain);
    });
    Then([&] {
        EXPECT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(Frame()->Widget()->windowTitle().toStdString(), "default.vtl");
        EXPECT_EQ(statusLine(), "");
        EXPECT_TRUE(FolderInMainMemory("work"));
        EXPECT_GT(fs::file_size(HostGetHomeFolder() + "/default.vtl"), 64u);
    });
    ASSERT_TRUE(Run());
    EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(EndOfRunSave, SigtermWithAFailingSaveKeepsARecoveryCopyThatTheNextStartOffers) {
    StartIn(1);
    host->CatchTerminationSignals();
    Type("595959+1");
    Key(Qt::Key_Return);
    std::string document;
    EndWith([&] {
        typed_ = LcdBytes();
        document = HostGetDocument()->PathName();
        // A folder where the document goes: the rename over it fails.
        fs::remove(document);
        fs::create_directory(document);
        ::testing::internal::CaptureStderr();
        std::raise(SIGTERM);
    });
    ASSERT_TRUE(Run());
    const std::string said = ::testing::internal::GetCapturedStderr();
    const std::string copy = HostSettingsFolder() + "/Recovery/default.vtl";
    EXPECT_TRUE(ui.boxes.empty()) << ui.boxes[0].text;
    EXPECT_THAT(said, HasSubstr(document + ": Is a directory"));
    EXPECT_THAT(said, HasSubstr("kept in " + copy));
    ASSERT_TRUE(fs::is_regular_file(copy));

    // The next start: the copy is offered, taken, and back in its document.
    fs::remove(document);
    host = std::make_unique<DesktopHost>();
    ui.answers = {kHostAnswerYes};
    Then([this] { EXPECT_EQ(LcdBytes(), typed_) << "the recovered work is not on the screen"; });
    ASSERT_TRUE(Run());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_THAT(ui.boxes[0].text, HasSubstr("ended before it could save\n\"" + document + "\""));
    EXPECT_TRUE(fs::is_regular_file(document));
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_EQ(CSettingsValue(kSettingsFile, "App", "RecoveryCopy").Get(), "");
}

TEST_F(EndOfRunSave, ARecoveryCopyDeclinedAtTheNextStartIsDiscardedAndAKilledSavesTemporaryGoes) {
    const std::string home = HostGlobals().documentsFolder + "/KELVO/Tallimor Manager";
    fs::create_directories(home);
    std::ofstream(home + "/.default.vtl.deadbeef.tmp") << "half a save";
    const std::string copy = HostSettingsFolder() + "/Recovery/default.vtl";
    fs::create_directories(HostSettingsFolder() + "/Recovery");
    {
        CFlashStore store;
        store.Reset();
        ASSERT_EQ(store.Save(copy.c_str()), 1);
    }
    CSettingsValue(kSettingsFile, "App", "RecoveryFor").Set("/nowhere/default.vtl");
    CSettingsValue(kSettingsFile, "App", "RecoveryCopy").Set(copy);
    ui.answers = {kHostAnswerNo};
    ASSERT_TRUE(Run());
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_THAT(ui.boxes[0].text, HasSubstr("/nowhere/default.vtl"));
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_EQ(CSettingsValue(kSettingsFile, "App", "RecoveryCopy").Get(), "");
    EXPECT_FALSE(fs::exists(home + "/.default.vtl.deadbeef.tmp"));
    EXPECT_TRUE(fs::is_regular_file(home + "/default.vtl"));
}

TEST_F(EndOfRunSave, ASaveOverADocumentChangedOnDiskAsksFirst) {
    ASSERT_TRUE(Run());  // the first start writes the default document
    const std::string document = HostGetHomeFolder() + "/default.vtl";
    ASSERT_TRUE(fs::is_regular_file(document));
    ui.boxes.clear();
    StartIn(1);
    Then([&] {
        // Something else writes the file: another copy of it goes in its place.
        fs::copy_file(document, document + ".other");
        fs::rename(document + ".other", document);
        ui.answers = {kHostAnswerNo};
        Frame()->OnCommand(DocCmd::kSave);
        ASSERT_EQ(ui.boxes.size(), 2u);
        EXPECT_THAT(ui.boxes[0].text, HasSubstr("was changed on disk since Tallimor Manager read it"));
        EXPECT_EQ(ui.boxes[1].text, "Couldn't save default.vtl\n\nIt was changed on disk since it was read.");
        ui.answers = {kHostAnswerYes};
        Frame()->OnCommand(DocCmd::kSave);
        EXPECT_EQ(ui.boxes.size(), 3u);
    });
    Type("1+1");
    Key(Qt::Key_Return);
    ASSERT_TRUE(Run());
    // The end of the run saved over its own last save without a question.
    EXPECT_EQ(ui.boxes.size(), 3u);
}

}  // namespace
}  // namespace tl
