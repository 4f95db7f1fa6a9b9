// The usage lists: size texts, Notefolio documents of the flash store, and
// the deletions of the Main Memory and Notefolio pages.
#include <gtest/gtest.h>

#include <string>

#include "apps/system/sys_usage.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "gui/gui_meter.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_progress_box.h"
#include "gui/gui_title_bar.h"
#include "gui/gui_text_box.h"
#include "sys_test_fixture.h"

namespace tl {
namespace {

TEST(SysFormatSizeTest, SizeTextsRoundUpAndOverflow) {
    const struct {
        std::uint32_t bytes;
        const char* number;
        const char* unit;
    } cases[] = {
        {0, "0", " "},          {999, "999", " "},       {1000, "1", "K"},
        {1001, "2", "K"},       {999999, "1000", "K"},   {1000000, "1", "M"},
        {1000001, "2", "M"},    {999999999, "1000", "M"}, {1000000000, "OV", "-"},
        {0xFFFFFFFFu, "OV", "-"},
    };
    for (const auto& c : cases) {
        std::string number, unit;
        SysFormatSize(c.bytes, number, unit);
        EXPECT_EQ(number, c.number) << c.bytes;
        EXPECT_EQ(unit, c.unit) << c.bytes;
    }
    // A 1-byte document takes a 512-byte block and reads as one kilobyte;
    // main-memory rows keep their bytes.
    SysUsageItem document;
    document.kind = kSysKindNotefolio;
    document.ComputeSize(1);
    EXPECT_EQ(document.size, 512u);
    std::string number, unit;
    SysFormatItemSize(document, number, unit);
    EXPECT_EQ(number + unit, "1K");
    SysUsageItem data;
    data.size = 512;
    SysFormatItemSize(data, number, unit);
    EXPECT_EQ(number + unit, "512 ");
}

class SysUsageTest : public SysFixture {
protected:
    static const SysUsageItem* Find(const SysUsageList& list, const std::string& name) {
        for (const SysUsageItem& item : list.Items())
            if (item.name == name) return &item;
        return nullptr;
    }
    static bool FolderExists(const char* name) {
        McsAddr entry = 0;
        int index = 0;
        return McsFindFolder(name, &entry, &index) == 0;
    }
    static void StoreBytes(const char* folder, const char* name, std::uint32_t n) {
        std::string data(n, '\0');
        ASSERT_EQ(McsStoreVar(folder, name, 78, n, reinterpret_cast<const std::uint8_t*>(data.data())), 0)
            << folder << "\\" << name;
    }
};

TEST_F(SysUsageTest, MemoryListHas26KindsWithSystemProtectedAndFreeBytes) {
    SysMemoryUsageList list(false);
    ASSERT_EQ(list.Count(), 26);
    EXPECT_EQ(list.Items().front().name, "Setup");
    EXPECT_EQ(list.Items().back().name, "Clipboad");
    EXPECT_EQ(list.Items().back().DisplayName(), "Clipboard");
    const SysUsageItem* system = Find(list, "System");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->isProtected, 1);
    std::uint32_t total = 0, used = 0, free = 0;
    McsGetMemoryStatus(&total, &used, &free);
    EXPECT_EQ(list.FreeBytes(), free);
    std::uint32_t sum = 0;
    for (const SysUsageItem& item : list.Items()) sum += item.size;
    EXPECT_EQ(sum, used);
}

TEST_F(SysUsageTest, DeletingEveryKindKeepsSystemEmptiesLibraryAndDropsUserFolders) {
    int index = 0;
    ASSERT_EQ(McsCreateFolder("work", &index), 0);
    StoreBytes("work", "a", 300);
    StoreBytes("main", "b", 200);
    StoreBytes("library", "c", 100);
    SysMemoryUsageList list(false);
    const SysUsageItem* user = Find(list, "User Defined");
    const SysUsageItem* library = Find(list, "Library");
    ASSERT_NE(user, nullptr);
    ASSERT_NE(library, nullptr);
    EXPECT_GT(user->size, 500u);
    EXPECT_GT(library->size, 100u);
    const std::uint32_t freeBefore = list.FreeBytes();
    for (int i = 0; i < list.Count(); ++i) list.DeleteKind(i);
    EXPECT_FALSE(FolderExists("work"));
    EXPECT_TRUE(FolderExists("main"));
    EXPECT_EQ(OsCountVarsOfType("main", 78), 0);
    EXPECT_EQ(OsCountVarsOfType("library", 78), 0);
    EXPECT_TRUE(FolderExists("system"));
    EXPECT_LT(Find(list, "User Defined")->size, user->size + 1);
    EXPECT_GT(list.FreeBytes(), freeBefore);
    EXPECT_NE(Find(list, "System"), nullptr);
}

TEST_F(SysUsageTest, NotefolioDocumentsAreListedInBlocksAndDeletedWithTheirFolders) {
    SysNotefolioList none(false);
    EXPECT_EQ(none.Count(), 0);
    ASSERT_EQ(flash.CreateFolder("main.NFQ"), 0);
    ASSERT_EQ(flash.CreateFolder("work.NFQ"), 0);
    AddFile("main.NFQ\\one.NFX", 1);
    AddFile("main.NFQ\\two.NFX", 1025);
    AddFile("main.NFQ\\note.txt", 10);
    AddFile("work.NFQ\\three.NFX", 0);
    StoreBytes("main", "keep", 12);
    SysNotefolioList list(false);
    ASSERT_EQ(list.Count(), 3);
    std::vector<std::string> names;
    for (const SysUsageItem& item : list.Items()) names.push_back(item.name);
    EXPECT_NE(std::find(names.begin(), names.end(), "main.NFQ\\one.NFX"), names.end());
    const SysUsageItem* one = Find(list, "main.NFQ\\one.NFX");
    EXPECT_EQ(one->size, 512u);
    EXPECT_EQ(Find(list, "main.NFQ\\two.NFX")->size, 1536u);
    EXPECT_EQ(Find(list, "work.NFQ\\three.NFX")->size, 0u);
    EXPECT_EQ(list.FreeBytes(), flash.FreeSpace());

    list.DeleteAll();
    SysNotefolioList after(false);
    EXPECT_EQ(after.Count(), 0);
    std::uint32_t size = 0;
    int type = 0;
    std::uint16_t attributes = 0;
    EXPECT_NE(flash.GetInfo("main.NFQ", &size, &type, &attributes), 0);
    EXPECT_NE(flash.GetInfo("work.NFQ", &size, &type, &attributes), 0);
    EXPECT_EQ(OsVarExists("main", "keep"), 1);
}

TEST_F(SysUsageTest, LanguagesAreProtectedAndAddInsEmpty) {
    SysLanguageUsageList languages(false);
    ASSERT_EQ(languages.Count(), 5);
    for (const SysUsageItem& item : languages.Items()) {
        EXPECT_EQ(item.isProtected, 1) << item.name;
        EXPECT_EQ(item.size, 0u);
    }
    EXPECT_EQ(languages.Items().front().name, "Deutsch");
    SysAddInList addIns(false);
    EXPECT_EQ(addIns.Count(), 0);
    EXPECT_EQ(addIns.FreeBytes(), flash.FreeSpace());
}

TEST_F(SysUsageTest, ListsShowTheCalculatingWindowWhileTheyAreBuilt) {
    auto progressBoxes = [this] {
        int n = 0;
        for (GuiObject* o = pm->FirstChild(); o != nullptr; o = o->NextSibling())
            n += dynamic_cast<GuiProgressBox*>(o) != nullptr ? 1 : 0;
        return n;
    };
    {
        SysProgressWindow progress(true);
        GuiProgressBox* box = progress.Box();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Parent(), pm);
        ASSERT_NE(box->TitleBar(), nullptr);
        EXPECT_STREQ(box->TitleBar()->Title().Text(), "Now calculating\xEE\x8F");
        const char* text = box->MessageBox() ? box->MessageBox()->Text() : box->ShortText();
        EXPECT_STREQ(text, "One moment please\xEE\x8F");
        EXPECT_EQ(box->MeterStyle(), 0x1102);
        progress.Set(50);
        EXPECT_EQ(box->Meter()->Value(), 50);
        EXPECT_EQ(progressBoxes(), 1);
    }
    EXPECT_EQ(progressBoxes(), 0);
    // Not asked: nothing shows.
    EXPECT_EQ(SysProgressWindow(false).Box(), nullptr);
    // The lists built with the window are the lists built without it, and
    // leave nothing on the screen.
    const SysMemoryUsageList shown(true), quiet(false);
    ASSERT_EQ(shown.Count(), quiet.Count());
    for (int i = 0; i < shown.Count(); ++i)
        EXPECT_EQ(shown.Items()[std::size_t(i)].size, quiet.Items()[std::size_t(i)].size) << i;
    const SysLanguageUsageList languages(true);
    EXPECT_EQ(languages.Count(), 5);
    EXPECT_EQ(progressBoxes(), 0);
}

}  // namespace
}  // namespace tl
