// Presentation's storage: the registry, file names, deleting, adopting
// folders that no slot names, and captures into the current file.
#include <gtest/gtest.h>

#include "base/mcs_store.h"
#include "base/os_var_services.h"
#include "gui/gui_capture_picture.h"
#include "os/os_status.h"
#include "pres_fixture.h"

namespace tl {
namespace {

using test::PresFixture;

class PresStorage : public PresFixture {};

TEST_F(PresStorage, InitStorageMakesTheRegistryAndRebuildsABadList) {
    EXPECT_EQ(PresCheckStorage(), 21);
    EXPECT_EQ(PresInitStorage(), 0);
    EXPECT_EQ(PresCheckStorage(), 0);
    EXPECT_EQ(Current(), kOsNoPresentationFile);
    EXPECT_EQ(OsGetSetupFlag(46), 0);
    std::uint8_t type = 0;
    McsAddr record = 0;
    ASSERT_EQ(McsFindVar("Presystm", "PreFilNo", &type, &record, nullptr, nullptr), 0);
    EXPECT_EQ(type, 5);

    // A list of the wrong length, or with an element that is no 8-byte name,
    // is rebuilt as a missing one would be.
    MakeFile("SHOW", 3);
    ASSERT_EQ(McsDeleteVar("Presystm", "PreFiles"), 0);
    char folder[9] = "Presystm", name[9] = "PreFiles";
    ASSERT_EQ(OsCreateList(folder, name, 8, 5, kMcsKindString), 0);
    EXPECT_EQ(PresCheckStorage(), 21);
    EXPECT_EQ(PresInitStorage(), 0);
    EXPECT_EQ(PresCheckStorage(), 0);
    ASSERT_EQ(OsResizeListElement("Presystm", "PreFiles", 12, 4, kMcsKindString), 0);
    EXPECT_EQ(PresCheckStorage(), 21);
    EXPECT_EQ(PresInitStorage(), 0);
    EXPECT_EQ(PresCheckStorage(), 0);
    EXPECT_EQ(Current(), kOsNoPresentationFile);
}

TEST_F(PresStorage, NamingAnEmptySlotCreatesTheFileAndSelectsIt) {
    MakeFile("TALK", 2);
    EXPECT_EQ(Slot(2), "TALK");
    EXPECT_EQ(Current(), 2);
    EXPECT_EQ(OsGetSetupFlag(46), 1);
    EXPECT_TRUE(OsIsFileFolder("TALK"));
    std::uint16_t pages = 99;
    EXPECT_TRUE(OsGetFileCount("TALK", &pages));
    EXPECT_EQ(pages, 0);
    EXPECT_EQ(Counter("TALK"), 1);
    // The counter is stored least significant byte first.
    std::uint8_t bytes[4] = {9, 9, 9, 9};
    ASSERT_EQ(McsReadBytes("TALK", "FilNumbr", 0, 4, bytes), 0);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_TRUE(boxes.empty());

    // An empty name is a domain error.
    EXPECT_EQ(PresSetFileName("", 4), 1);
    EXPECT_EQ(boxes, std::vector<int>{16});
}

TEST_F(PresStorage, RenamingToItsOwnNameChangesNothingAndToAnothersIsADuplicate) {
    MakeFile("ONE", 0);
    MakeFile("TWO", 1);
    PresWritePreFilNo(kOsNoPresentationFile);
    EXPECT_EQ(PresSetFileName("ONE", 0), 0);
    EXPECT_EQ(Current(), kOsNoPresentationFile);
    EXPECT_TRUE(boxes.empty());

    EXPECT_EQ(PresSetFileName("TWO", 0), 1);
    EXPECT_EQ(boxes, std::vector<int>{66});
    EXPECT_EQ(Slot(0), "ONE");

    EXPECT_EQ(PresSetFileName("THREE", 0), 0);
    EXPECT_EQ(Slot(0), "THREE");
    EXPECT_TRUE(OsIsFileFolder("THREE"));
    EXPECT_FALSE(OsIsFileFolder("ONE"));
    EXPECT_EQ(Current(), 0);

    // A folder that exists but is no presentation file cannot be named.
    int index = 0;
    ASSERT_EQ(McsCreateFolder("PLAIN", &index), 0);
    ASSERT_EQ(McsStoreVar("PLAIN", "x", 1, 12, nullptr), 0);
    EXPECT_EQ(PresSetFileName("PLAIN", 5), 1);
    EXPECT_EQ(boxes.back(), 66);
}

TEST_F(PresStorage, DeletingAFileThatIsNotCurrentStillSelectsNone) {
    MakeFile("KEEP", 0);
    MakeFile("GONE", 1);
    PresWritePreFilNo(0);
    EXPECT_EQ(PresDeleteFile(1), 0);
    EXPECT_EQ(Current(), kOsNoPresentationFile);
    EXPECT_EQ(OsGetSetupFlag(46), 0);
    EXPECT_EQ(Slot(1), "");
    McsAddr entry = 0;
    int index = 0;
    EXPECT_NE(McsFindFolder("GONE", &entry, &index), 0);
    EXPECT_TRUE(OsIsFileFolder("KEEP"));
    // An empty slot deletes nothing.
    EXPECT_EQ(PresDeleteFile(1), 0);
}

// Makes a file folder that no slot names.
void Unregistered(const char* name) {
    int index = 0;
    ASSERT_EQ(McsCreateFolder(name, &index), 0);
    char folder[9] = {}, list[9] = "FilKanri";
    std::strncpy(folder, name, 8);
    ASSERT_EQ(OsCreateList(folder, list, 8, 1, kMcsKindString), 0);
    const std::uint8_t counter[4] = {1, 0, 0, 0};
    ASSERT_EQ(McsStoreVar(name, "FilNumbr", 5, 4, counter), 0);
}

TEST_F(PresStorage, AdoptionGivesEachUnregisteredFolderItsOwnFreeSlot) {
    ASSERT_EQ(PresInitStorage(), 0);
    for (int i = 0; i < kPresSlots; ++i)
        if (i != 4 && i != 9) MakeFile(("F" + std::to_string(i)).c_str(), i);
    Unregistered("LOOSEA");
    Unregistered("LOOSEB");
    EXPECT_EQ(PresAdoptFolders(), 4);
    EXPECT_EQ(Slot(4), "LOOSEA");
    EXPECT_EQ(Slot(9), "LOOSEB");
    // The marks are gone again.
    std::uint8_t flags = 0;
    ASSERT_EQ(McsGetFolderFlags("F0", &flags), 0);
    EXPECT_EQ(flags & 2, 0);
}

TEST_F(PresStorage, WithOneFreeSlotTheFolderLaterInTheTableWins) {
    ASSERT_EQ(PresInitStorage(), 0);
    for (int i = 0; i < kPresSlots; ++i)
        if (i != 7) MakeFile(("F" + std::to_string(i)).c_str(), i);
    Unregistered("LOOSEA");
    Unregistered("LOOSEB");
    EXPECT_EQ(PresAdoptFolders(), 7);
    EXPECT_EQ(Slot(7), "LOOSEB");
}

TEST_F(PresStorage, CapturesAddPagesNamedFromTheCounter) {
    MakeFile("DEMO");
    Capture(3);
    EXPECT_EQ(Pages("DEMO"), (std::vector<std::string>{"P1", "P2", "P3"}));
    EXPECT_EQ(Counter("DEMO"), 4);
    EXPECT_TRUE(OsIsPictureVar("DEMO", "P2"));
    // Page 2 deleted as the editor does: the next page is still P4.
    ASSERT_EQ(McsDeleteVar("DEMO", "P2"), 0);
    ASSERT_EQ(OsDeleteListElement("DEMO", "FilKanri", 1), 0);
    char folder[8], page[8];
    ASSERT_EQ(PresCaptureScreen(folder, page, 0), 0);
    EXPECT_EQ(std::string(page, strnlen(page, 8)), "P4");
    EXPECT_EQ(std::string(folder, strnlen(folder, 8)), "DEMO");
    EXPECT_EQ(Pages("DEMO"), (std::vector<std::string>{"P1", "P3", "P4"}));

    // A counter of 258 (stored 02 01) names the page P258.
    const std::uint8_t bytes[2] = {2, 1};
    ASSERT_EQ(McsWriteBytes("DEMO", "FilNumbr", 0, 2, bytes), 0);
    ASSERT_EQ(PresCaptureScreen(folder, page, 0), 0);
    EXPECT_EQ(std::string(page, strnlen(page, 8)), "P258");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PresStorage, ACounterNamingAPageInUseNeverOverwritesIt) {
    MakeFile("DEMO");
    Capture(2);
    // A page of its own marked, a stray variable at P4, the counter back at 1.
    const std::uint8_t mark[4] = {0xDE, 0xAD, 0xBE, 0xEF};
    ASSERT_EQ(McsWriteBytes("DEMO", "P1", 0, 4, mark), 0);
    const std::uint8_t stray[4] = {9, 9, 9, 9};
    ASSERT_EQ(McsStoreVar("DEMO", "P4", 4, 4, stray), 0);
    const std::uint8_t one[2] = {1, 0};
    ASSERT_EQ(McsWriteBytes("DEMO", "FilNumbr", 0, 2, one), 0);
    McsAddr data = 0;
    std::uint32_t size = 0;
    ASSERT_EQ(McsFindVar("DEMO", "P1", nullptr, nullptr, &data, &size), 0);
    const std::vector<std::uint8_t> p1(McsPtr(data, size), McsPtr(data, size) + size);

    char folder[8], page[8];
    ASSERT_EQ(PresCaptureScreen(folder, page, 0), 0);
    EXPECT_EQ(std::string(page, strnlen(page, 8)), "P3");
    ASSERT_EQ(PresCaptureScreen(folder, page, 0), 0);
    EXPECT_EQ(std::string(page, strnlen(page, 8)), "P5") << "P4 is a variable already";
    EXPECT_EQ(Pages("DEMO"), (std::vector<std::string>{"P1", "P2", "P3", "P5"}));
    EXPECT_EQ(Counter("DEMO"), 6);
    ASSERT_EQ(McsFindVar("DEMO", "P1", nullptr, nullptr, &data, &size), 0);
    EXPECT_EQ(std::vector<std::uint8_t>(McsPtr(data, size), McsPtr(data, size) + size), p1);
    std::uint8_t type = 0;
    ASSERT_EQ(McsFindVar("DEMO", "P4", &type, nullptr, &data, &size), 0);
    EXPECT_EQ(type, 4);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PresStorage, APageListWithAnElementThatCannotBeFoundIsNotWrittenInto) {
    MakeFile("DEMO");
    // Three elements, the second one broken (a fuzzed list): the page name
    // written into the last one also landed in the first.
    const std::vector<std::uint8_t> list = {
        0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x08, 0x00, 0x00, 0x04, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x50, 0x33, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00};
    ASSERT_EQ(McsDeleteVar("DEMO", "FilKanri"), 0);
    ASSERT_EQ(McsStoreVar("DEMO", "FilKanri", kMcsTypeList, std::uint32_t(list.size()),
                          list.data()),
              0);
    char folder[8], page[8];
    EXPECT_EQ(PresCaptureScreen(folder, page, 0), 1);
    EXPECT_EQ(boxes, std::vector<int>{125});
    McsAddr data = 0;
    std::uint32_t size = 0;
    ASSERT_EQ(McsFindVar("DEMO", "FilKanri", nullptr, nullptr, &data, &size), 0);
    EXPECT_EQ(std::vector<std::uint8_t>(McsPtr(data, size), McsPtr(data, size) + size), list);
    EXPECT_FALSE(OsVarExists("DEMO", "P1"));
    EXPECT_EQ(Counter("DEMO"), 1);
}

TEST_F(PresStorage, TheHostCommandCapturesOnlyWhileAFileIsSelected) {
    EXPECT_EQ(GuiRunScreenCaptureCommand(), 0);
    MakeFile("DEMO");
    PresWritePreFilNo(kOsNoPresentationFile);
    EXPECT_EQ(GuiRunScreenCaptureCommand(), 0);
    EXPECT_TRUE(Pages("DEMO").empty());
    PresWritePreFilNo(0);
    EXPECT_EQ(GuiRunScreenCaptureCommand(), 0);
    EXPECT_EQ(Pages("DEMO").size(), 1u);
    // While the player holds the capture lock nothing is added.
    OsCaptureFlag(1);
    EXPECT_EQ(PresCaptureCommand(), 1);
    OsCaptureFlag(0);
    EXPECT_EQ(Pages("DEMO").size(), 1u);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PresStorage, CapturesIntoMissingOrBrokenFilesFail) {
    MakeFile("DEMO");
    // The folder deleted elsewhere: failure without a box.
    ASSERT_EQ(OsDeleteFolderVars("DEMO", true), 0);
    ASSERT_EQ(McsDeleteFolder("DEMO"), 0);
    char folder[8], page[8];
    EXPECT_EQ(PresCaptureScreen(folder, page, 0), 1);
    EXPECT_TRUE(boxes.empty());
    // A folder of that name without "FilKanri".
    int index = 0;
    ASSERT_EQ(McsCreateFolder("DEMO", &index), 0);
    const std::uint8_t counter[4] = {1, 0, 0, 0};
    ASSERT_EQ(McsStoreVar("DEMO", "FilNumbr", 5, 4, counter), 0);
    EXPECT_EQ(PresCaptureScreen(folder, page, 0), 1);
    EXPECT_EQ(boxes, std::vector<int>{125});
    EXPECT_EQ(OsCaptureFlag(-1), 0);
    // A page list that claims more than 60 pages is not read.
    char f[9] = "DEMO", l[9] = "FilKanri";
    ASSERT_EQ(OsCreateList(f, l, 8, 70, kMcsKindString), 0);
    EXPECT_EQ(PresCaptureScreen(folder, page, 0), 1);
    EXPECT_EQ(boxes.back(), 125);
    // A locked file.
    ASSERT_EQ(McsDeleteVar("DEMO", "FilKanri"), 0);
    ASSERT_EQ(OsCreateList(f, l, 8, 1, kMcsKindString), 0);
    ASSERT_EQ(McsLockVar("DEMO", "FilNumbr"), 0);
    EXPECT_EQ(PresCaptureScreen(folder, page, 0), 1);
    EXPECT_EQ(boxes.back(), 47);
}

TEST_F(PresStorage, SixtyPagesAreTheLimit) {
    MakeFile("FULL");
    Capture(59);
    Capture(1);
    EXPECT_EQ(Pages("FULL").size(), 60u);
    EXPECT_TRUE(boxes.empty());
    const std::uint16_t counter = Counter("FULL");
    char folder[8], page[8];
    EXPECT_EQ(PresCaptureScreen(folder, page, 0), 1);
    EXPECT_EQ(boxes, std::vector<int>{127});
    EXPECT_EQ(Pages("FULL").size(), 60u);
    EXPECT_EQ(Counter("FULL"), counter);
    EXPECT_FALSE(OsVarExists("FULL", "P61"));
}

TEST_F(PresStorage, ABlankCaptureIsAllPaper) {
    MakeFile("DEMO");
    DrawSomething();
    char folder[8], page[8];
    ASSERT_EQ(PresCaptureScreen(folder, page, 1), 0);
    ASSERT_EQ(PresCaptureScreen(folder, page, 0), 0);
    GuiPicture blank, shown;
    ASSERT_TRUE(GuiPictureFromVariable(blank, "P1", "DEMO"));
    ASSERT_TRUE(GuiPictureFromVariable(shown, "P2", "DEMO"));
    EXPECT_EQ(blank.Width(), 160);
    EXPECT_EQ(blank.Height(), 229);
    int ink = 0, shownInk = 0;
    for (std::uint32_t i = 0; i < blank.Size(); ++i) {
        ink += blank.Bitmap()->data[i] != 0;
        shownInk += shown.Bitmap()->data[i] != 0;
    }
    EXPECT_EQ(ink, 0);
    EXPECT_GT(shownInk, 0);
}

}  // namespace
}  // namespace tl
