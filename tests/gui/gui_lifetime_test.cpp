// Object lifetimes: deleting objects, queues and screens in any order leaves
// nothing that points at freed memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

#include "gui/gui_dispatcher.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_probes.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "support/gui_pixels.h"
#include "support/gui_screen_fixture.h"

namespace tl {
namespace {

const GuiPen kSolid{1, 1, GuiPen::kFilled};

// A window that paints its whole client in ink.
class InkWindow : public GuiObject {
public:
    explicit InkWindow(const GuiRect& frame) : GuiObject(frame, 0, 0) {
        AddStatus(GuiStatus::kHasViewports | GuiStatus::kWindow);
    }
    void DrawSelf(GuiScreen& screen) override {
        screen.DrawRectangle(this, Client(), kSolid, 0, kGuiModeCopy);
    }
};

// A small presentation manager: the root of the tree and its routing side.
// Untargeted keys go to the key owner; forgetting a subtree drops a key owner
// inside it.
class SmallPresentation : public GuiObject, public GuiDispatcher {
public:
    SmallPresentation() : GuiObject(GuiRect(0, 0, 159, 239), 0, 0) {
        AddStatus(GuiStatus::kShown | GuiStatus::kHasViewports);
    }
    uint16_t DispatchMessage(GuiObject*, GuiMessage& m) override {
        GuiObject* to = m.target;
        if (!to && m.type == GuiMsg::kKey) to = keyOwner;
        return to ? to->Message(m) : 0;
    }
    void ForgetObject(GuiObject* o) override {
        if (keyOwner && o->Contains(keyOwner)) keyOwner = nullptr;
    }
    GuiObject* KeyOwner() const override { return keyOwner; }

    GuiObject* keyOwner = nullptr;
};

using GuiLifetime = GuiScreenFixture;

TEST_F(GuiLifetime, QueueDeletedBeforeTheTree) {
    Probe* w = new Probe("w", GuiRect(0, 0, 49, 49), 3);
    root->Add(w, false);
    queue->SetTimer(w, 1, 5, 5);
    GuiPostRedraw(w);
    queue.reset();
    EXPECT_EQ(GuiGetMessageQueue(), nullptr);
    delete w;
    root.reset();
}

TEST_F(GuiLifetime, RecordsMadeUnderASecondScreenDieWithItNotWithTheTree) {
    GuiObject* a = AddWindow(root.get(), GuiRect(10, 10, 59, 49));
    {
        GuiHeadlessScreenHost otherHost;
        GuiScreen other(&otherHost, GuiRect(0, 0, 159, 239));
        GuiSetScreen(&other);
        // The tree changes while the second screen is installed.
        AddWindow(root.get(), GuiRect(100, 100, 149, 149));
        a->Resize(GuiRect(10, 10, 59, 59));
        GuiSetScreen(screen.get());
    }
    BeginWholeScreen();
    screen->DrawRectangle(root.get(), GuiRect(0, 0, 159, 239), kSolid, 0, kGuiModeCopy);
    screen->EndDraw();
    // The root paints everything but the two windows in front of it.
    EXPECT_EQ(test::CountSet(Raster()), 160 * 240 - 50 * 50 - 50 * 50);
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 30, 30), 0);
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 30, 60), 1);
    // Every record of the first screen is either free or held, none was lost
    // to the second one's pool.
    size_t held = 0;
    for (const GuiObject* w : {root.get(), root->FirstChild(), root->FirstChild()->NextSibling()})
        for (const GuiViewport* v = w->Viewports(); v; v = v->next) ++held;
    EXPECT_EQ(screen->FreeViewportCount() + held, screen->ViewportRecordCount());
}

TEST_F(GuiLifetime, DeletingAShownWindowForgetsItAndUncoversItsParent) {
    SmallPresentation pm;
    GuiSetPresentation(&pm, &pm);
    auto* parent = new InkWindow(GuiRect(0, 0, 99, 99));
    pm.Add(parent, false);
    auto* dialog = new InkWindow(GuiRect(20, 20, 59, 59));
    parent->Add(dialog, false);
    auto* button = new Probe("button", GuiRect(30, 30, 49, 39), 7);
    dialog->Add(button, false);
    pm.keyOwner = button;

    delete dialog;
    EXPECT_EQ(parent->FirstChild(), nullptr);
    EXPECT_EQ(pm.KeyOwner(), nullptr);
    GuiMessage key;
    key.type = GuiMsg::kKey;
    key.SetKeyCode(13);
    EXPECT_EQ(GuiDispatch(key), 0);

    // The parent's redraw covers the area the dialog held.
    GuiMessage redraw;
    redraw.type = GuiMsg::kRedraw;
    redraw.target = parent;
    GuiDispatch(redraw);
    EXPECT_TRUE(test::IsExactlyBlock(Raster(), 0, 0, 99, 99));
}

TEST_F(GuiLifetime, SignalsOfADeletedSenderAreNotDelivered) {
    auto* parent = new Probe("parent", GuiRect(0, 0, 99, 99));
    std::vector<uint16_t> senders;
    parent->handler = [&](GuiMessage& m, uint16_t&) {
        if (m.type >= GuiMsg::kFirstSignal) senders.push_back(m.source->Id());
        return false;
    };
    root->Add(parent, false);
    auto* button = new Probe("button", GuiRect(10, 10, 29, 19), 5);
    auto* keeper = new Probe("keeper", GuiRect(10, 30, 29, 39), 6);
    for (Probe* p : {button, keeper}) {
        p->SetSignalMask(1u << 8);
        parent->Add(p, false);
        EXPECT_EQ(p->SignalIfEnabled(8), 1);
    }
    delete button;
    GuiRunModalLoop(queue.get());
    EXPECT_EQ(senders, (std::vector<uint16_t>{6}));
}

TEST_F(GuiLifetime, AnObjectDestroyingItselfAndThenDestroyedByAnotherIsDeletedOnce) {
    int deletions = 0;
    class Counted : public Probe {
    public:
        explicit Counted(int& n) : Probe("closing", GuiRect(40, 40, 49, 49), 8), n_(n) {}
        ~Counted() override { ++n_; }

    private:
        int& n_;
    };
    auto* closing = new Counted(deletions);
    root->Add(closing, false);
    closing->handler = [&](GuiMessage& m, uint16_t&) {
        if (m.type == 1000) GuiDestroyObject(closing, closing);
        return false;
    };
    GuiMessage own;
    own.type = 1000;
    own.target = closing;
    closing->Message(own);
    EXPECT_EQ(deletions, 0);  // waits for message 3
    GuiDestroyObject(root.get(), closing);
    EXPECT_EQ(deletions, 1);
    GuiRunModalLoop(queue.get());
    EXPECT_EQ(deletions, 1);
}

// Every order of deleting the screen, the queue, the presentation manager and
// a window of its tree: nothing reaches freed memory, and the singletons end
// empty.
TEST(GuiTeardown, AnyOrderLeavesNoSingletonPointingAtFreedMemory) {
    std::array<int, 4> order{0, 1, 2, 3};
    do {
        SCOPED_TRACE(testing::Message() << order[0] << order[1] << order[2] << order[3]);
        GuiResetState();
        GuiHeadlessScreenHost host;
        auto screen = std::make_unique<GuiScreen>(&host, GuiRect(0, 0, 159, 239));
        auto queue = std::make_unique<GuiMessageQueue>();
        auto pm = std::make_unique<SmallPresentation>();
        GuiSetScreen(screen.get());
        GuiSetMessageQueue(queue.get());
        GuiSetPresentation(pm.get(), pm.get());

        auto* window = new InkWindow(GuiRect(10, 10, 99, 99));
        pm->Add(window, false);
        auto* inner = new InkWindow(GuiRect(20, 20, 49, 49));
        window->Add(inner, false);
        auto* button = new Probe("button", GuiRect(60, 60, 79, 69), 5);
        button->SetSignalMask(1u << 8);
        window->Add(button, false);
        pm->keyOwner = button;
        queue->SetTimer(button, 1, 3, 3);
        button->SignalIfEnabled(8);
        GuiPostRedraw(window);
        // A deferred deletion is pending: it is carried out also when the queue
        // or the presentation manager goes before delivering it.
        bool closingDeleted = false;
        auto* closing = new Probe("closing", GuiRect(0, 0, 9, 9), 9);
        closing->deleted = &closingDeleted;
        window->Add(closing, false);
        GuiDestroyObject(closing, closing);
        bool windowDeleted = false;
        auto* windowProbe = new Probe("probe", GuiRect(0, 0, 0, 0));
        windowProbe->deleted = &windowDeleted;
        window->Add(windowProbe, false);

        for (int step : order) {
            switch (step) {
                case 0:
                    screen.reset();
                    break;
                case 1:
                    queue.reset();
                    break;
                case 2:
                    pm.reset();
                    break;
                case 3:
                    if (!windowDeleted) delete window;
                    break;
            }
            // Whatever is still installed must be alive.
            if (GuiGetScreen()) {
                EXPECT_EQ(GuiGetScreen(), screen.get());
                GuiGetScreen()->Invalidate(GuiRect(0, 0, 9, 9));
            }
            if (GuiGetMessageQueue()) {
                EXPECT_EQ(GuiGetMessageQueue(), queue.get());
                GuiRunModalLoop(GuiGetMessageQueue());
                GuiGetMessageQueue()->TimerTick();
            }
            if (GuiGetPresentation()) {
                EXPECT_EQ(GuiGetPresentation(), pm.get());
                EXPECT_EQ(GuiGetDispatcher(), pm.get());
                GuiGetPresentation()->Draw();
            }
        }
        EXPECT_EQ(GuiGetScreen(), nullptr);
        EXPECT_EQ(GuiGetMessageQueue(), nullptr);
        EXPECT_EQ(GuiGetPresentation(), nullptr);
        EXPECT_EQ(GuiGetDispatcher(), nullptr);
        EXPECT_TRUE(closingDeleted);
    } while (std::next_permutation(order.begin(), order.end()));
    GuiResetState();
}

}  // namespace
}  // namespace tl
