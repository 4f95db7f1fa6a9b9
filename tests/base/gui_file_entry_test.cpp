#include "base/gui_file_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/base_state.h"

namespace tl {
namespace {

// A device whose name checks fail on names starting with '!' and that records
// the checks and closes it sees.
class ScriptedDevice : public GuiFileEntry {
public:
    ScriptedDevice() = default;
    explicit ScriptedDevice(bool extended) { SetExtendedBit(extended); }

    void Open(int, uint32_t) override { SetOpenBit(CompareNames() == 0); }
    void Close() override {
        ++closes;
        SetOpenBit(false);
    }
    int32_t CheckName(const char* text) override {
        log.push_back(std::string("name:") + text);
        return text[0] == '!' ? 399 : 0;
    }
    int32_t CheckFolderName(const char* text) override {
        log.push_back(std::string("folder:") + text);
        return text[0] == '!' ? 64 : 0;
    }
    int32_t SetLock(int on) override {
        locks.push_back(on);
        return 52;
    }
    void LatchMessageId(int32_t id) {
        SetHandle(id);
        SetMessageIdBit(true);
    }

    std::vector<std::string> log;
    std::vector<int> locks;
    int closes = 0;
};

class GuiFileEntryTest : public ::testing::Test {
protected:
    GuiFileEntryTest() { BaseResetState(); }
    ~GuiFileEntryTest() override { BaseResetState(); }
};

TEST_F(GuiFileEntryTest, NewDeviceIsEmptyAndClear) {
    ScriptedDevice d;
    std::string s = "x";
    EXPECT_EQ(d.StatusCode(), 0);
    EXPECT_STREQ(d.NameText(), "");
    EXPECT_STREQ(d.FolderText(), "");
    EXPECT_EQ(d.GetErrorText(s), "");
    EXPECT_FALSE(d.IsOpen());
    EXPECT_FALSE(d.IsMessageId());
    EXPECT_FALSE(d.IsExtended());
}

TEST_F(GuiFileEntryTest, MoveToChecksWhatItMust) {
    struct Case {
        const char* name;
        const char* folder;
        int32_t code;
        std::vector<std::string> checks;
    } cases[] = {
        {"", "", 0, {"folder:"}},
        {nullptr, nullptr, 0, {"folder:"}},
        {"abc", "", 0, {"name:abc"}},
        {"abc", nullptr, 0, {"name:abc"}},
        {"abc", "main", 0, {"name:abc", "folder:main"}},
        {"!bad", "main", 399, {"name:!bad"}},
        {"abc", "!bad", 64, {"name:abc", "folder:!bad"}},
        {"", "!bad", 64, {"folder:!bad"}},
    };
    for (const Case& c : cases) {
        ScriptedDevice d;
        EXPECT_EQ(d.MoveTo(c.name, c.folder), c.code) << (c.name ? c.name : "null");
        EXPECT_EQ(d.StatusCode(), c.code);
        EXPECT_EQ(d.log, c.checks);
    }
}

TEST_F(GuiFileEntryTest, FailingMoveToKeepsNamesAndOpenState) {
    ScriptedDevice d;
    d.SetName("old");
    d.SetFolder("main");
    d.Open(0, 0);
    ASSERT_TRUE(d.IsOpen());
    d.LatchMessageId(353);
    EXPECT_EQ(d.MoveTo("!new", "other"), 399);
    EXPECT_STREQ(d.NameText(), "old");
    EXPECT_STREQ(d.FolderText(), "main");
    EXPECT_TRUE(d.IsOpen());
    EXPECT_EQ(d.closes, 0);
    EXPECT_EQ(d.StatusCode(), 399);
    EXPECT_TRUE(d.IsMessageId());  // a non-zero code leaves the bit alone

    EXPECT_EQ(d.MoveTo("new", "other"), 0);
    EXPECT_STREQ(d.NameText(), "new");
    EXPECT_STREQ(d.FolderText(), "other");
    EXPECT_FALSE(d.IsOpen());
    EXPECT_EQ(d.closes, 1);
    EXPECT_FALSE(d.IsMessageId());
}

TEST_F(GuiFileEntryTest, MoveToFolderSkipsTheSameFolder) {
    ScriptedDevice d;
    d.Rename("var", "main");
    d.Open(1, 0);
    d.log.clear();
    EXPECT_EQ(d.MoveToFolder("main"), 0);
    EXPECT_TRUE(d.log.empty());
    EXPECT_TRUE(d.IsOpen());
    EXPECT_EQ(d.MoveToFolder("work"), 0);
    EXPECT_EQ(d.log, (std::vector<std::string>{"name:var", "folder:work"}));
    EXPECT_STREQ(d.NameText(), "var");
    EXPECT_STREQ(d.FolderText(), "work");
    EXPECT_FALSE(d.IsOpen());
}

TEST_F(GuiFileEntryTest, RenameAimsWithoutChecks) {
    ScriptedDevice d;
    d.SetErrorText("disk full");
    d.Rename("!odd", "!dir");
    EXPECT_TRUE(d.log.empty());
    EXPECT_EQ(d.StatusCode(), 0);
    EXPECT_EQ(d.closes, 0);                 // was not open
    EXPECT_EQ(d.ErrorText(), "disk full");  // only a new text replaces it
    d.Rename("a", "b");
    d.Open(0, 0);
    d.Rename("c", "d");
    EXPECT_EQ(d.closes, 1);
    std::string name, folder;
    EXPECT_EQ(d.GetName(name), "c");
    EXPECT_EQ(d.GetFolder(folder), "d");
}

TEST_F(GuiFileEntryTest, CompareNamesStopsAtTheFirstFault) {
    ScriptedDevice d;
    d.Rename("!n", "!f");
    EXPECT_EQ(d.CompareNames(), 399);
    EXPECT_EQ(d.log, (std::vector<std::string>{"name:!n"}));
    EXPECT_EQ(d.StatusCode(), 0);  // returned, not stored
    d.Rename("n", "!f");
    EXPECT_EQ(d.CompareNames(), 64);
}

TEST_F(GuiFileEntryTest, SetHandleClearsTheMessageIdBitOnlyForZero) {
    ScriptedDevice d;
    d.LatchMessageId(345);
    EXPECT_EQ(d.SetHandle(12), 12);
    EXPECT_TRUE(d.IsMessageId());
    EXPECT_EQ(d.SetHandle(0), 0);
    EXPECT_FALSE(d.IsMessageId());
    d.SetErrorText("broken");
    EXPECT_EQ(d.StatusCode(), -1);
    std::string text;
    EXPECT_EQ(d.GetErrorText(text), "broken");
    d.SetErrorText(nullptr);
    EXPECT_EQ(d.GetErrorText(text), "");
}

std::vector<std::string> shown;

TEST_F(GuiFileEntryTest, ShowErrorUsesTheOsBoxTitledError) {
    shown.clear();
    BaseGlobals().os.getMessage = [](uint16_t id) -> const char* {
        return id == 340 ? "ERROR!" : nullptr;
    };
    BaseGlobals().os.messageBox = [](const char* title, const char* text, int kind) -> uint16_t {
        shown.push_back(std::string(title) + "|" + text + "|" + std::to_string(kind));
        return 1002;
    };
    ScriptedDevice d;
    d.ShowError();
    d.SetErrorText("Memory Full");
    d.ShowError();
    EXPECT_EQ(shown, (std::vector<std::string>{"ERROR!||1", "ERROR!|Memory Full|1"}));
}

TEST_F(GuiFileEntryTest, LocksOnlyReachExtendedDevices) {
    ScriptedDevice plain;
    EXPECT_EQ(plain.SetLockIfExtended(1), 0);
    EXPECT_TRUE(plain.locks.empty());
    ScriptedDevice extended(true);
    EXPECT_EQ(extended.SetLockIfExtended(1), 52);
    EXPECT_EQ(extended.locks, (std::vector<int>{1}));
    int locked = 7;
    EXPECT_EQ(plain.GetLock(&locked), 0);
    EXPECT_EQ(locked, 0);
}

}  // namespace
}  // namespace tl
