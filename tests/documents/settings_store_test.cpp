// The settings store: INI reading and writing, the setting objects, the
// folders and the one-time import from an earlier version's registry.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "documents/ini_file.h"
#include "documents/legacy_registry.h"
#include "documents/settings_store.h"
#include "support/host_fixture.h"

namespace tl {
namespace {

class FakeRegistry final : public LegacyRegistry {
public:
    std::optional<std::int32_t> GetInt(const std::string& name) override {
        auto it = ints.find(name);
        if (it == ints.end()) return std::nullopt;
        return it->second;
    }
    std::string GetString(const std::string& name) override {
        auto it = strings.find(name);
        return it == strings.end() ? std::string() : it->second;
    }
    void SetInt(const std::string& name, std::int32_t value) override { ints[name] = value; }

    std::map<std::string, std::int32_t> ints;
    std::map<std::string, std::string> strings;
};

class SettingsStoreTest : public test::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        HostSetLegacyRegistry(&registry);
        HostInitSettingsFoldersAt("Tallimor Manager", Path("data"), Path("config"), Path("bin"));
    }
    std::string Ini(const char* file) const { return HostIniPath(file); }

    FakeRegistry registry;
};

TEST_F(SettingsStoreTest, FoldersSitUnderTheMakerAndProgramNames) {
    EXPECT_EQ(HostSettingsFolder(), Path("data") + "/KELVO/Tallimor Manager");
    EXPECT_EQ(HostIniFolder(), Path("config") + "/KELVO/Tallimor Manager");
    EXPECT_TRUE(std::filesystem::is_directory(HostIniFolder()));
    EXPECT_EQ(HostIniPath("Settings"), HostIniFolder() + "/Settings.ini");
}

TEST_F(SettingsStoreTest, UnknownUserFoldersFallBackToTheProgramFolder) {
    std::filesystem::create_directory(Path("bin"));
    HostInitSettingsFoldersAt("Tallimor Manager", "", "", Path("bin"));
    EXPECT_EQ(HostSettingsFolder(), Path("bin"));
    EXPECT_EQ(HostIniFolder(), Path("bin") + "/Settings");
    EXPECT_TRUE(std::filesystem::is_directory(HostIniFolder()));
}

TEST_F(SettingsStoreTest, MissingFileGivesDefaultsAndAValueIsWrittenAsDecimalWhenItsObjectGoes) {
    {
        CSettingsInt zoom(kWindowSettingsFile, "Zoom", "CalculatorZoom", 1);
        EXPECT_EQ(zoom.Get(), 1);
        zoom.Set(3);
        CSettingsValue path(kSettingsFile, "App", "LastDocumentPath");
        EXPECT_EQ(path.Get(), "");
    }
    EXPECT_EQ(ReadText(Ini(kWindowSettingsFile)), "[Zoom]\nCalculatorZoom=3\n");
    EXPECT_EQ(ReadText(Ini(kSettingsFile)), "[App]\nLastDocumentPath=\n");
    CSettingsInt again(kWindowSettingsFile, "Zoom", "CalculatorZoom", 1, true);
    EXPECT_EQ(again.Get(), 3);
}

TEST_F(SettingsStoreTest, ReadOnlyObjectNeverWrites) {
    {
        CSettingsInt n(kSettingsFile, "App", "Language", 1, true);
        n.Toggle(6);
        CSettingsValue v(kSettingsFile, "App", "HomeFolder", true);
        v.Set("/x");
        CSettingsPlacement p(true, kWindowSettingsFile, "Resizing", "placement", HostRect{1, 2, 3, 4});
        p.Placement().flags = 2;
    }
    EXPECT_FALSE(std::filesystem::exists(Ini(kSettingsFile)));
    EXPECT_FALSE(std::filesystem::exists(Ini(kWindowSettingsFile)));
}

TEST_F(SettingsStoreTest, NamesMatchWithoutCaseAndOtherLinesStay) {
    WriteText(Ini(kWindowSettingsFile),
              "; kept\r\n[resizing]\r\nplacement.flags=2\r\nOther = x y \r\n[Zoom]\nLCDZoom=4\n");
    {
        CSettingsInt flags(kWindowSettingsFile, "Resizing", "Placement.flags", 0);
        EXPECT_EQ(flags.Get(), 2);
        flags.Set(5);
    }
    EXPECT_EQ(ReadText(Ini(kWindowSettingsFile)),
              "; kept\n[resizing]\nplacement.flags=5\nOther=x y\n[Zoom]\nLCDZoom=4\n");
    CSettingsValue other(kWindowSettingsFile, "RESIZING", "other", true);
    EXPECT_EQ(other.Get(), "x y");
}

TEST_F(SettingsStoreTest, PlacementIsTenKeysAndRoundTrips) {
    {
        CSettingsPlacement p(false, kWindowSettingsFile, "Resizing", "placement",
                             HostRect{10, 20, 330, 500});
        EXPECT_EQ(p.Placement().length, 44u);
        EXPECT_EQ(p.Placement().showCmd, 1u);
        EXPECT_EQ(p.Placement().normal, (HostRect{10, 20, 330, 500}));
        p.Placement().ptMax = HostPoint{-4, kCwUseDefault};
        p.Placement().normal.right = 640;
    }
    // Ten keys, whatever order the parts were written in.
    std::vector<std::string> lines;
    std::istringstream in(ReadText(Ini(kWindowSettingsFile)));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "[Resizing]", "placement.flags=0", "placement.position.bottom=500",
                         "placement.position.left=10", "placement.position.right=640",
                         "placement.position.top=20", "placement.ptMax.x=-4",
                         "placement.ptMax.y=-2147483648", "placement.ptMin.x=0",
                         "placement.ptMin.y=0", "placement.showCmd=1"}));
    CSettingsPlacement again(true, kWindowSettingsFile, "Resizing", "Placement", HostRect{});
    EXPECT_EQ(again.Placement().ptMax, (HostPoint{-4, kCwUseDefault}));
    EXPECT_EQ(again.Placement().normal, (HostRect{10, 20, 640, 500}));
}

TEST_F(SettingsStoreTest, IntegerTextReadsAsItsLeadingDigits) {
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {{"12ab", 12},        {"  -7x", -7},        {"abc", 0},
                 {"", 0},             {"+3", 3},            {"-2147483648", kCwUseDefault},
                 {"2147483647", 2147483647}, {"4294967297", 1}};
    for (const auto& c : cases) EXPECT_EQ(HostIniParseInt(c.text), c.value) << c.text;
}

TEST_F(SettingsStoreTest, LongStringIsCutTo1039Characters) {
    const std::string longValue(1100, 'a');
    WriteText(Ini(kSettingsFile), "[App]\nHomeFolder=" + longValue + "\nMCSImagePath=" +
                                      std::string(1039, 'b') + "\n");
    CSettingsValue cut(kSettingsFile, "App", "HomeFolder", true);
    EXPECT_EQ(cut.Get(), std::string(1039, 'a'));
    CSettingsValue whole(kSettingsFile, "App", "MCSImagePath", true);
    EXPECT_EQ(whole.Get().size(), 1039u);
}

TEST_F(SettingsStoreTest, LineBreakInAStringValueCannotAddAKey) {
    {
        CSettingsValue v(kSettingsFile, "App", "HomeFolder");
        v.Set("/a\n[App]\nLanguage=3");
    }
    CSettingsInt language(kSettingsFile, "App", "Language", 1, true);
    EXPECT_EQ(language.Get(), 1);
}

// Each write of the file waits for the disk: a list goes in one write, and
// values that are already there are not written again (the file keeps its
// inode).
TEST_F(SettingsStoreTest, KeysOfOneSectionAreWrittenOnceAndOnlyWhenChanged) {
    const std::string path = Ini(kSettingsFile);
    WriteText(path, "[App]\nLanguage=2\n[Recent File List]\nFile1=/old.vtl\n");
    auto inode = [&] {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_ino : ino_t{0};
    };
    const std::vector<std::pair<std::string, std::string>> list = {
        {"File1", "/new.vtl"}, {"File2", "/old.vtl"}, {"File3", ""}};
    HostWriteSettingStrings(kSettingsFile, "Recent File List", list);
    EXPECT_EQ(HostReadSettingString(kSettingsFile, "Recent File List", "File1"), "/new.vtl");
    EXPECT_EQ(HostReadSettingString(kSettingsFile, "Recent File List", "File2"), "/old.vtl");
    HostIniFile ini;
    ASSERT_TRUE(ini.Load(path));
    bool found = false;
    EXPECT_EQ(ini.GetString("Recent File List", "File3", &found), "");
    EXPECT_TRUE(found) << "an empty value is still written";
    EXPECT_EQ(ini.GetInt("App", "Language", 0), 2);

    const auto written = inode();
    HostWriteSettingStrings(kSettingsFile, "Recent File List", list);
    EXPECT_EQ(inode(), written) << "an unchanged list rewrote the file";
    { CSettingsInt language(kSettingsFile, "App", "Language", 0); }
    EXPECT_EQ(inode(), written) << "a setting object rewrote its unchanged value";
    HostWriteSettingStrings(kSettingsFile, "Recent File List", {{"File3", "/third.vtl"}});
    EXPECT_NE(inode(), written);
    EXPECT_EQ(HostReadSettingString(kSettingsFile, "Recent File List", "File3"), "/third.vtl");
}

// Start-up holds its writes in memory: later reads see them, the disk only
// once they are written (by the first frame or the program's end).
TEST_F(SettingsStoreTest, HeldWritesAreReadBackThenWrittenOnce) {
    const std::string window = Ini(kWindowSettingsFile);
    WriteText(window, "[Zoom]\nCalculatorZoom=1\n");
    const std::string settings = Ini(kSettingsFile);
    WriteText(settings, "[App]\nLanguage=2\n");
    HostHoldSettingWrites();
    EXPECT_EQ(CSettingsInt(kSettingsFile, "App", "Language", 1, true).Get(), 2);
    {
        CSettingsInt zoom(kWindowSettingsFile, "Zoom", "CalculatorZoom", 1);
        zoom.Set(3);
    }
    HostWriteSettingString(kWindowSettingsFile, "App", "CurrentClassName", "CQCalculatorWindow");
    EXPECT_EQ(ReadText(window), "[Zoom]\nCalculatorZoom=1\n");
    EXPECT_EQ(CSettingsInt(kWindowSettingsFile, "Zoom", "CalculatorZoom", 1, true).Get(), 3);
    EXPECT_EQ(HostReadSettingString(kWindowSettingsFile, "App", "CurrentClassName"),
              "CQCalculatorWindow");
    // A file only read comes from memory and is not written back.
    WriteText(settings, "[App]\nLanguage=4\n");
    EXPECT_EQ(CSettingsInt(kSettingsFile, "App", "Language", 1, true).Get(), 2);
    HostWriteHeldSettings();
    EXPECT_EQ(ReadText(window), "[Zoom]\nCalculatorZoom=3\n[App]\nCurrentClassName=CQCalculatorWindow\n");
    EXPECT_EQ(ReadText(settings), "[App]\nLanguage=4\n");
    EXPECT_EQ(CSettingsInt(kSettingsFile, "App", "Language", 1, true).Get(), 4);
    // Released, a write goes straight to the disk again.
    HostWriteSettingString(kWindowSettingsFile, "App", "CurrentClassName", "CQResizableLCDWindow");
    EXPECT_EQ(ReadText(window), "[Zoom]\nCalculatorZoom=3\n[App]\nCurrentClassName=CQResizableLCDWindow\n");

    // A program that ends before its first frame still keeps what it set.
    std::filesystem::remove(settings);
    HostHoldSettingWrites();
    HostWriteSettingString(kSettingsFile, "App", "LastDocumentPath", "/home/a.vtl");
    EXPECT_FALSE(std::filesystem::exists(settings));
    HostSettingsExit();
    EXPECT_EQ(ReadText(settings), "[App]\nLastDocumentPath=/home/a.vtl\n");
}

TEST_F(SettingsStoreTest, FirstRunImportsTheRegistryThenExitEndsTheImport) {
    registry.ints["CalculatorZoom"] = 3;
    registry.strings["HomeFolder"] = "/old/home";
    WriteText(Ini(kWindowSettingsFile), "[Zoom]\nLCDZoom=2\n");
    registry.ints["LCDZoom"] = 4;
    {
        CSettingsInt zoom(kWindowSettingsFile, "Zoom", "CalculatorZoom", 1, true);
        EXPECT_EQ(zoom.Get(), 3);
        CSettingsInt lcd(kWindowSettingsFile, "Zoom", "LCDZoom", 1, true);
        EXPECT_EQ(lcd.Get(), 2);  // an INI value wins
        CSettingsValue home(kSettingsFile, "App", "HomeFolder", true);
        EXPECT_EQ(home.Get(), "/old/home");
    }
    HostSettingsExit();
    EXPECT_EQ(registry.ints["ShouldImport"], 0);

    HostSetLegacyRegistry(&registry);  // the next process reads the flag again
    EXPECT_FALSE(HostShouldImportRegistry());
    CSettingsInt zoom(kWindowSettingsFile, "Zoom", "CalculatorZoom", 1, true);
    EXPECT_EQ(zoom.Get(), 1);
    CSettingsValue home(kSettingsFile, "App", "HomeFolder", true);
    EXPECT_EQ(home.Get(), "");
}

TEST_F(SettingsStoreTest, UnwritableFolderLeavesDefaults) {
    HostInitSettingsFoldersAt("Tallimor Manager", Path("data"), Path("config"), Path("bin"));
    std::filesystem::remove_all(HostIniFolder());
    {
        CSettingsInt n(kSettingsFile, "App", "Language", 1);
        n.Set(2);
    }
    CSettingsInt n(kSettingsFile, "App", "Language", 1, true);
    EXPECT_EQ(n.Get(), 1);
}

}  // namespace
}  // namespace tl
