#include "gui/gui_message.h"

#include <gtest/gtest.h>

namespace tl {
namespace {

// The signed decoder takes types 128 to 32767; the unsigned one goes on to
// 65535, so that ids from 2040 up decode too.
TEST(GuiMessage, DecodeSignalSplitsIdAndNumber) {
    struct Case {
        uint16_t type;
        int isSignal;  // by the signed decoder; the unsigned one: type >= 128
        uint16_t id, n;
    } cases[] = {
        {216, 1, 5, 8},       {128, 1, 0, 0},      {127, 0, 0, 0},        {0, 0, 0, 0},
        {32767, 1, 2039, 15}, {32768, 0, 2040, 0}, {65535, 0, 4087, 15},  {16552, 1, 1026, 8},
        {GuiSignalType(2300, 9), 0, 2300, 9},
    };
    for (const Case& c : cases) {
        for (const bool unsignedType : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.type << (unsignedType ? " unsigned" : " signed"));
            uint16_t id = 0xAAAA, n = 0xAAAA;
            const int isSignal = unsignedType ? (c.type >= 128 ? 1 : 0) : c.isSignal;
            EXPECT_EQ(unsignedType ? GuiDecodeSignalUnsigned(c.type, &id, &n)
                                   : GuiDecodeSignal(c.type, &id, &n),
                      isSignal);
            if (isSignal) {
                EXPECT_EQ(id, c.id);
                EXPECT_EQ(n, c.n);
            } else {
                EXPECT_EQ(id, 0xAAAA);  // untouched
                EXPECT_EQ(n, 0xAAAA);
            }
        }
    }
    EXPECT_EQ(GuiSignalType(5, 8), 216);
}

TEST(GuiMessage, EditSignalsTranslateToCutCopyPaste) {
    EXPECT_EQ(kGuiCutSignal, 16552);
    EXPECT_EQ(kGuiCopySignal, 16568);
    EXPECT_EQ(kGuiPasteSignal, 16584);
    EXPECT_EQ(GuiTranslateEditSignal(16552), 33);
    EXPECT_EQ(GuiTranslateEditSignal(16568), 34);
    EXPECT_EQ(GuiTranslateEditSignal(16584), 35);
    EXPECT_EQ(GuiTranslateEditSignal(16553), 0);
}

TEST(GuiMessage, KeyFieldsAndKeyCodeRange) {
    GuiMessage m;
    m.SetKey(3, 606);
    EXPECT_EQ(m.data, 606);
    EXPECT_EQ(m.Word0(), (606u << 16) | 3u);
    m.SetKeyCode(0xEE32);
    EXPECT_EQ(m.data, 0xEE32);
    EXPECT_EQ(m.Word0(), 0xEE320000u);
    EXPECT_FALSE(GuiIsKeyCode(599));
    EXPECT_TRUE(GuiIsKeyCode(600));
    EXPECT_TRUE(GuiIsKeyCode(661));
    EXPECT_FALSE(GuiIsKeyCode(662));
}

TEST(GuiMessage, PayloadCarriesRectanglesAndPointers) {
    GuiMessage m;
    m.SetPayloadRect(GuiRect(-1, 2, 300, -4));
    EXPECT_EQ(m.PayloadRect(), GuiRect(-1, 2, 300, -4));
    int object = 0;
    m.SetPointer0(&object);
    EXPECT_EQ(m.Pointer0(), &object);
}

}  // namespace
}  // namespace tl
