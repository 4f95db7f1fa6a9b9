// The handheld file dialog in the running program: over Main, a test
// application asks to save a picture; the dialog's tool button makes a new
// folder, the name is typed and Save stores the picture there; a second
// request opens the dialog again, the folder and the picture are tapped and
// Open gives the same bytes back. In the Program Loader the three access
// words run one after the other open the credits window. After every event
// the LCD view (the zoom taken out) must show the handheld's frame buffer.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "apps/program/prg_loader_window.h"
#include "base/mcs_store.h"
#include "base/var_stream_device.h"
#include "gui/gui_edit_line_ex.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "os/dialogs/filedialog/os_file_dialog.h"
#include "os/dialogs/kit/gui_check_tree.h"
#include "os/dialogs/kit/os_credits_dialog.h"
#include "os/os_app_table.h"
#include "os/os_application.h"

namespace tl {
namespace {

constexpr std::uint8_t kPictureType = 77;
const std::vector<std::uint8_t> kPicture = {0, 16, 0, 8, 0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81,
                                            0xFF, 0x00, 0xFF, 0x00};

// The test application: on a request it runs the file dialog and stores or
// reads its picture through a variable device, as an application would.
class PictureRequester : public GuiObject {
public:
    static constexpr std::uint16_t kSaveRequest = 0x7E01;
    static constexpr std::uint16_t kOpenRequest = 0x7E02;

    std::uint16_t Message(GuiMessage& m) override {
        if (m.type != kSaveRequest && m.type != kOpenRequest) return GuiObject::Message(m);
        const bool save = m.type == kSaveRequest;
        MbString name(""), folder("");
        {
            OsFileDialog dialog(&name, &folder, save ? OsFileDialogMode::kSave : OsFileDialogMode::kOpen,
                                kPictureType);
            answer = dialog.RunModal();
        }
        VarStreamDevice device(kPictureType, !save);
        device.SetName(name.Text());
        device.SetFolder(folder.Text());
        if (save && answer == GuiButtonId::kYes) {
            device.Open(1, std::uint32_t(kPicture.size()));
            device.Write(kPicture.data(), std::uint32_t(kPicture.size()));
            device.Close();
        } else if (!save && answer == GuiButtonId::kOk) {
            device.Open(0, 0);
            read.assign(device.Size(), 0);
            device.Read(read.data(), std::uint32_t(read.size()));
            device.Close();
        }
        return 0;
    }

    std::uint16_t answer = 0;
    std::vector<std::uint8_t> read;
};

class FileDialogEndToEnd : public test::HandheldSession {
protected:
    static OsFileDialog* Dialog() {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        for (GuiObject* o = pm ? pm->FirstChild() : nullptr; o; o = o->NextSibling())
            if (auto* d = dynamic_cast<OsFileDialog*>(o)) return d;
        return nullptr;
    }
    template <typename T>
    static T* Front() {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        for (GuiObject* o = pm ? pm->FirstChild() : nullptr; o; o = o->NextSibling())
            if (auto* d = dynamic_cast<T*>(o); d != nullptr && o->IsShown()) return d;
        return nullptr;
    }
    // A tap at a point of an object that the step finds on the screen.
    template <typename Find>
    void TapOn(Find find, int dx = -1) {
        Then([this, find, dx] {
            GuiObject* o = find();
            ASSERT_NE(o, nullptr);
            const GuiRect& r = o->Frame();
            Tap(dx < 0 ? (r.left + r.right) / 2 : r.left + dx, (r.top + r.bottom) / 2);
        });
    }
    void Request(std::uint16_t type) {
        Then([this, type] {
            GuiMessage m;
            m.type = type;
            m.target = requester_;
            GuiGetMessageQueue()->Push(m);
        });
    }

    // Under Xvfb (scripts/screenshot-file-dialog) the program's window as
    // the X server shows it, into the file the variable names.
    void Screenshot() {
        Then([this] {
            const char* path = std::getenv("TL_FILE_DIALOG_SHOT");
            if (path == nullptr || QGuiApplication::platformName() != "xcb") return;
            QWidget* window = Frame()->Widget()->window();
            const QPixmap shot = window->screen()->grabWindow(window->winId());
            EXPECT_TRUE(shot.save(path, "PNG")) << path;
        });
    }

    PictureRequester* requester_ = nullptr;
};

TEST_F(FileDialogEndToEnd, SaveAPictureIntoANewFolderThenOpenItAgain) {
    StartIn(1);
    Then([this] {
        requester_ = new PictureRequester();
        GuiGetPresentationManager()->GuiObject::Add(requester_, false);
    });
    Request(PictureRequester::kSaveRequest);
    Then([] {
        ASSERT_NE(Dialog(), nullptr);
        EXPECT_STREQ(Dialog()->Tree()->FirstEntry()->Name(), "main");
    });
    // The tool bar's second button: Create Folder.
    TapOn([] { return Dialog() ? Dialog()->Find(OsFileCommand::kCreateFolder, true) : nullptr; });
    Then([] { ASSERT_NE(Front<OsDialog>(), Dialog()); });
    Type("pics");
    Key(Qt::Key_Return);
    Key(Qt::Key_Return);
    Then([] {
        ASSERT_NE(Dialog(), nullptr);
        EXPECT_EQ(McsFindFolder("pics", nullptr, nullptr), 0);
        EXPECT_STREQ(Dialog()->Tree()->LastEntry()->Name(), "pics");
    });
    TapOn([] { return Dialog() ? Dialog()->NameField() : nullptr; });
    Type("img1");
    ExpectScreen("file_dialog_save_new_folder");
    TapOn([] { return Dialog() ? Dialog()->Find(GuiButtonId::kYes, true) : nullptr; });
    Then([this] {
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_EQ(requester_->answer, GuiButtonId::kYes);
        std::uint8_t type = 0;
        std::uint32_t size = 0;
        ASSERT_EQ(McsFindVar("pics", "img1", &type, nullptr, nullptr, &size), 0);
        EXPECT_EQ(type, kPictureType);
    });

    Request(PictureRequester::kOpenRequest);
    Then([] { ASSERT_NE(Dialog(), nullptr); });
    // The folder icon of "pics" opens it; a tap on the picture's row chooses it.
    TapOn([]() -> GuiObject* {
        GuiCheckTreeEntry* e = Dialog() ? Dialog()->FindFolderEntry("pics") : nullptr;
        return e;
    }, 16);
    Then([] { ASSERT_TRUE(Dialog()->FindFolderEntry("pics")->IsOpen()); });
    TapOn([]() -> GuiObject* {
        GuiCheckTreeEntry* f = Dialog() ? Dialog()->FindFolderEntry("pics") : nullptr;
        return f ? OsFileDialog::FindIn(f->SubList(), "img1") : nullptr;
    }, 60);
    Then([] { EXPECT_STREQ(Dialog()->NameField()->Text(), "img1"); });
    ExpectScreen("file_dialog_open_picture");
    Screenshot();
    TapOn([] { return Dialog() ? Dialog()->Find(GuiButtonId::kOk, true) : nullptr; });
    Then([this] {
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_EQ(requester_->answer, GuiButtonId::kOk);
        std::vector<std::uint8_t> stored(requester_->read.begin(),
                                         requester_->read.begin() + std::min(requester_->read.size(), kPicture.size()));
        EXPECT_EQ(stored, kPicture);
        // The test application leaves before the program ends.
        GuiDestroyObject(nullptr, requester_);
        requester_ = nullptr;
    });
    ASSERT_TRUE(Run());
}

TEST_F(FileDialogEndToEnd, TheThreeAccessWordsInTheProgramLoaderOpenTheCredits) {
    StartIn(OsApp::kProgram);
    auto submit = [this](const char* word) {
        Then([] {
            auto* loader = dynamic_cast<PrgLoaderWindow*>(OsCurrentApplication()->MainWindow());
            ASSERT_NE(loader, nullptr);
            loader->ParameterLine()->SetText("");
        });
        Type(word);
        Key(Qt::Key_Return);
    };
    // No program is chosen, so each run ends in an error box after the word
    // was looked at; EXE closes it.
    submit("BRUNE-qo");
    Then([] { EXPECT_EQ(Front<OsCreditsDialog>(), nullptr); });
    Key(Qt::Key_Return);
    submit("TrovaLin");
    Key(Qt::Key_Return);
    submit("RedMuzzy");
    Then([] { ASSERT_NE(Front<OsCreditsDialog>(), nullptr); });
    ExpectScreen("credits");
    Key(Qt::Key_Return);
    Then([] { EXPECT_EQ(Front<OsCreditsDialog>(), nullptr); });
    // The run goes on as usual afterwards.
    Key(Qt::Key_Return);
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
