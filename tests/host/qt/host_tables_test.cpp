#include <gtest/gtest.h>

#include <QString>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "host/qt/host_accelerators.h"
#include "host/qt/host_boot.h"
#include "host/qt/host_char_map.h"
#include "host/qt/host_keys.h"
#include "host/qt/keypad_tables.h"

namespace tl {
namespace {

TEST(HostScreenRect, FollowsTheDesktopAndTheWindowKind) {
    struct Case {
        int w, h, kind, width, height;
    } cases[] = {
        {1920, 1080, 0, 1920, 1088}, {1920, 1080, 1, 1920, 1186},
        {1024, 768, 0, 1024, 768},   {1024, 768, 1, 1024, 866},
        {1366, 768, 0, 1376, 768},
    };
    for (const Case& c : cases) {
        const GuiRect r = HostScreenRectFor(c.w, c.h, c.kind);
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(r.right + 1, c.width) << c.w << "x" << c.h << " kind " << c.kind;
        EXPECT_EQ(r.bottom + 1, c.height) << c.w << "x" << c.h << " kind " << c.kind;
    }
}

TEST(HostCharMap, TranslatesTypedCharactersBothWays) {
    const HostCharMap& map = HostGetCharMap();
    const std::pair<uint16_t, uint16_t> forward[] = {
        {233, 0xED0A}, {201, 0xEC0A}, {128, 0xEE5E}, {223, 0xEC1F}, {97, 97}, {129, 129},
        {215, 0xEE10}, {254, 0xED1E}, {192, 0xEC01},
    };
    for (const auto& [pc, handheld] : forward) EXPECT_EQ(map.ToHandheld(pc), handheld) << pc;
    EXPECT_EQ(map.ToPc(0xEE10), 215);
    EXPECT_EQ(map.ToPc(0xEC1F), 223);
    // The pair 223 -> ED1F was overwritten by the ranges, so nothing maps back to it.
    EXPECT_FALSE(map.ToPc(0xED1F).has_value());
}

TEST(HostCharMap, KnowsTheCodePageOfUnicodeCharacters) {
    EXPECT_EQ(HostCp1252Of(u'\u00E9'), 233);
    EXPECT_EQ(HostCp1252Of(u'\u20AC'), 128);
    EXPECT_EQ(HostCp1252Of(u'\u2019'), 146);
    EXPECT_EQ(HostCp1252Of(u'\u0416'), 0);  // not in the code page
}

TEST(HostCharMap, TheCommittedCodePageTableIsCurrent) {
    const std::string tmp = ::testing::TempDir() + "cp1252_table.cpp";
    const std::string cmd = "python3 " TL_TOOLS_DIR "/gen_cp1252_table.py > " + tmp;
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const auto read = [](const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    EXPECT_EQ(read(tmp), read(TL_HOST_QT_DIR "/cp1252_table.cpp"));
}

TEST(HostKeypadTables, OverlappingKeysGoToTheEarlierEntry) {
    const KeyButtonDesc* at = KeyFindAt(CalculatorKeyTable(), 120, 370);
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(at->commandId, 32783u);  // Up, not Left
    EXPECT_EQ(CalculatorKeyTable().size(), 34u);
    EXPECT_EQ(KeyPressedImageTable().size(), 34u);
    // Every key has its pressed image.
    for (const KeyButtonDesc& d : CalculatorKeyTable())
        EXPECT_NE(KeyFindCommand(KeyPressedImageTable(), d.commandId), nullptr) << d.commandId;
}

TEST(HostAccelerators, PcKeysReachTheKeypadCommands) {
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        const char* text;
        uint32_t command;
    } cases[] = {
        {Qt::Key_Return, Qt::NoModifier, "\r", 32815},
        {Qt::Key_7, Qt::KeypadModifier, "7", 32804},
        {Qt::Key_7, Qt::NoModifier, "7", 0},  // typed, not a command
        {Qt::Key_Minus, Qt::KeypadModifier, "-", 32809},
        {Qt::Key_Minus, Qt::NoModifier, "-", 33077},
        {Qt::Key_Minus, Qt::AltModifier, "", 33078},
        {Qt::Key_ParenLeft, Qt::ShiftModifier, "(", 32796},
        {Qt::Key_Up, Qt::ShiftModifier, "", 32783},
        {Qt::Key_Up, Qt::KeypadModifier, "", 32783},
        {Qt::Key_Up, Qt::AltModifier, "", 33106},
        {Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier, "", 33115},
        {Qt::Key_X, Qt::AltModifier, "", 32791},
        {Qt::Key_F8, Qt::NoModifier, "", 32821},
        {Qt::Key_A, Qt::NoModifier, "a", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HostAcceleratorCommand(c.key, c.mods, QString::fromUtf8(c.text)), c.command)
            << c.key << " " << c.text;
}

TEST(HostKeys, VirtualKeysOfThePairs) {
    EXPECT_EQ(HostVirtualKeyOf(Qt::Key_Down, Qt::NoModifier), 40);
    EXPECT_EQ(HostVirtualKeyOf(Qt::Key_3, Qt::KeypadModifier), 99);
    EXPECT_EQ(HostVirtualKeyOf(Qt::Key_3, Qt::NoModifier), 0);
    EXPECT_EQ(HostVirtualKeyOf(Qt::Key_Enter, Qt::KeypadModifier), 13);
}

}  // namespace
}  // namespace tl
