#include "host/qt/keypad_skin.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTest>

#include "desktop_fixture.h"
#include "gui/gui_message.h"
#include "host/qt/calculator_window.h"

namespace tl {
namespace {

class KeypadSkinTest : public test::DesktopFixture {
protected:
    KeypadSkinTest() : window(2) {
        HostBridgeGlobals().handheldActive = 1;
        window.show();
    }

    CKeyButton* Key(uint32_t command) {
        for (CKeyButton* k : window.View()->Skin().KeyWindows())
            if (k->Desc().commandId == command) return k;
        return nullptr;
    }

    // The key codes posted so far.
    std::vector<int> PostedKeys() {
        std::vector<int> codes;
        for (const GuiMessage& m : Drain())
            if (m.type == GuiMsg::kKey) codes.push_back(m.data);
        return codes;
    }

    CQCalculatorWindow window;
};

TEST_F(KeypadSkinTest, KeyWindowsAndPressedImagesScaleWithTheZoom) {
    CKeyButton* exe = Key(32815);
    ASSERT_NE(exe, nullptr);
    EXPECT_EQ(exe->geometry(), QRect(QPoint(402, 1070), QPoint(477, 1131)));
    EXPECT_EQ(window.View()->Skin().PressedRect(32815), QRect(QPoint(400, 1074), QPoint(485, 1139)));
    window.View()->SetZoom(1);
    EXPECT_EQ(exe->geometry(), QRect(201, 535, 38, 31));
    EXPECT_EQ(window.size(), QSize(265, 600));
    // The window is shaped like the handheld: its green corners are not part of it.
    EXPECT_FALSE(window.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(window.mask().contains(QPoint(130, 500)));
}

TEST_F(KeypadSkinTest, OverlappingKeysGoToTheEarlierEntry) {
    CKeyButton* at = window.View()->Skin().KeyWindowAt(QPoint(240, 740));  // (120, 370) at zoom 2
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(at->Desc().commandId, 32783u);
    EXPECT_EQ(window.View()->childAt(240, 740), at);
}

TEST_F(KeypadSkinTest, AHeldKeyRepeatsAfterASecondThenFourTimesASecond) {
    CKeyButton* exe = Key(32815);
    std::vector<int> times;
    QTest::mousePress(exe, Qt::LeftButton, {}, QPoint(5, 5));
    for (int ms = 0; ms <= 2100; ms += 50) {
        if (!PostedKeys().empty()) times.push_back(timers.Now());
        timers.Advance(50);
    }
    EXPECT_EQ(times, (std::vector<int>{0, 1000, 1250, 1500, 1750, 2000}));
    EXPECT_EQ(HostGetKeyState(41), 1);
    QTest::mouseRelease(exe, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(HostGetKeyState(41), 0);
    EXPECT_EQ(timers.Running(), 0u);
}

TEST_F(KeypadSkinTest, DraggingOffAKeyStopsItsRepeatButKeepsItsByte) {
    CKeyButton* exe = Key(32815);
    QTest::mousePress(exe, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(PostedKeys().size(), 1u);
    QMouseEvent away(QEvent::MouseMove, QPointF(-30, -30), exe->mapToGlobal(QPointF(-30, -30)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(exe, &away);
    EXPECT_FALSE(exe->Inside());
    timers.Advance(3000);
    EXPECT_TRUE(PostedKeys().empty());
    EXPECT_EQ(HostBridgeGlobals().keys[41], 1);
    // Back on the key the first delay starts again; nothing is sent on the way in.
    QMouseEvent back(QEvent::MouseMove, QPointF(5, 5), exe->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(exe, &back);
    EXPECT_TRUE(PostedKeys().empty());
    timers.Advance(999);
    EXPECT_TRUE(PostedKeys().empty());
    timers.Advance(1);
    EXPECT_EQ(PostedKeys().size(), 1u);
    QTest::mouseRelease(exe, Qt::LeftButton, {}, QPoint(5, 5));
}

TEST_F(KeypadSkinTest, AnArrowPressesTheWholePad) {
    KeypadSkin& skin = window.View()->Skin();
    const QRect pad = skin.PressedRect(32783);
    for (uint32_t arrow : {32784u, 32785u, 32786u}) EXPECT_EQ(skin.PressedRect(arrow), pad);
    const QImage before = window.View()->grab(pad).toImage();
    QTest::mousePress(Key(32786), Qt::LeftButton, {}, QPoint(3, 3));
    const QImage pressed = window.View()->grab(pad).toImage();
    EXPECT_NE(before, pressed);
    // The whole pad changes: its left half (the Left key's side) too.
    EXPECT_NE(before.copy(0, 0, pad.width() / 3, pad.height()),
              pressed.copy(0, 0, pad.width() / 3, pad.height()));
    QTest::mouseRelease(Key(32786), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(window.View()->grab(pad).toImage(), before);
}

TEST_F(KeypadSkinTest, KeysPressedDuringAComputationOnlySetTheirByte) {
    HostBridgeGlobals().handheldActive = 0;
    QTest::mousePress(Key(32815), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(PostedKeys().empty());
    EXPECT_EQ(HostGetKeyState(41), 1);
    EXPECT_EQ(HostGetKeyState(41), 0);  // seen once
    QTest::mouseRelease(Key(32815), Qt::LeftButton, {}, QPoint(5, 5));
}

TEST_F(KeypadSkinTest, TheSecondClickOfADoubleClickIsNoPress) {
    CKeyButton* seven = Key(32804);
    QTest::mousePress(seven, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(seven, Qt::LeftButton, {}, QPoint(5, 5));
    QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(5, 5), seven->mapToGlobal(QPointF(5, 5)),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(seven, &second);
    QTest::mouseRelease(seven, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(PostedKeys(), (std::vector<int>{55}));
    EXPECT_EQ(HostBridgeGlobals().keys[23], 0);
}

TEST_F(KeypadSkinTest, IconsSendTheirCommandAndHoldTheirByte) {
    CKeyStatic* escape = window.View()->Skin().IconWindows().back();
    ASSERT_EQ(escape->Desc().commandId, 32822u);
    QTest::mousePress(escape, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(PostedKeys(), (std::vector<int>{27}));
    EXPECT_EQ(HostBridgeGlobals().keys[6], 1);
    QTest::mouseRelease(escape, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(HostBridgeGlobals().keys[6], 0);
}

TEST_F(KeypadSkinTest, TypingOnTheWindowReachesTheQueue) {
    QTest::keyClick(window.View(), Qt::Key_A, Qt::NoModifier);
    QTest::keyClick(window.View(), Qt::Key_Return, Qt::NoModifier);
    QTest::keyClick(window.View(), Qt::Key_ParenLeft, Qt::ShiftModifier);
    QKeyEvent accented(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("\u00E9"));
    QApplication::sendEvent(window.View(), &accented);
    EXPECT_EQ(PostedKeys(), (std::vector<int>{'a', 13, 40, 0xED0A}));
}

}  // namespace
}  // namespace tl
