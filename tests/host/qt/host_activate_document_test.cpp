// Making a .vtl file the running document, as the Exchange window asks when a
// document is activated there.
#include "host/qt/host_activate_document.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/host_services.h"
#include "desktop_fixture.h"
#include "exchange/xch_state.h"
#include "gui/gui_message_queue.h"
#include "documents/host_state.h"
#include "host/qt/host_startup.h"
#include "host/qt/tallimor_document.h"
#include "documents/settings_store.h"
#include "os/os_messages.h"

namespace tl {
namespace {

class HostActivateDocumentTest : public test::DesktopFixture {
protected:
    HostActivateDocumentTest() {
        HostResetState();
        char pattern[] = "/tmp/tl_activate_test.XXXXXX";
        dir = mkdtemp(pattern);
        HostInitSettingsFoldersAt("Tallimor Manager", dir + "/data", dir + "/config", dir);
        HostSetCurrent(host.get());
    }
    ~HostActivateDocumentTest() override {
        HostSetCurrent(nullptr);
        HostResetState();
        std::filesystem::remove_all(dir);
    }
    static std::string LastPathSetting() { return HostReadSettingString(kSettingsFile, "App", "LastDocumentPath"); }
    int Restarts() {
        int n = 0;
        for (const GuiMessage& m : Drain()) n += m.type == GuiMsg::kCloseApplication;
        return n;
    }

    std::string dir;
};

TEST_F(HostActivateDocumentTest, WithoutADocumentThePathIsOpenedAtTheNextStart) {
    HostActivateDocument(dir + "/b.vtl");
    EXPECT_EQ(LastPathSetting(), dir + "/b.vtl");
}

TEST_F(HostActivateDocumentTest, TheOpenDocumentTakesThePathAndRestartsTheHandheld) {
    CQTallimorDocument doc;
    doc.OnNewDocument();
    doc.RememberPath(dir + "/a.vtl");
    doc.StartRun();
    Drain();
    HostActivateDocument(dir + "/b.vtl");
    EXPECT_EQ(doc.GetLastPath(), dir + "/b.vtl");
    EXPECT_EQ(LastPathSetting(), dir + "/b.vtl");
    EXPECT_EQ(Restarts(), 1);
}

TEST_F(HostActivateDocumentTest, StartUpConnectsTheExchangeWindowToIt) {
    EXPECT_EQ(HostActiveDocumentFlag(), 1);
    HostRegisterDesktop();
    ASSERT_TRUE(XchGlobals().host.activateDocument);
    XchGlobals().host.activateDocument(dir + "/c.vtl");
    EXPECT_EQ(LastPathSetting(), dir + "/c.vtl");
    HostResetDesktop();
}

}  // namespace
}  // namespace tl
