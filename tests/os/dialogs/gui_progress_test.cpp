// The progress meter over the bottom bar, the break hold, the deferred error
// box and status text, sending to the application's windows, and the two
// queue steps of the modal loops.
#include "os/dialogs/kit/gui_progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/os_busy_guard.h"
#include "gui/gui_bottom_bar.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_meter.h"
#include "gui/gui_os_services.h"
#include "gui/gui_state.h"
#include "kit_fixture.h"
#include "os/dialogs/kit/gui_kit_state.h"
#include "os/os_app_view.h"
#include "os/os_application.h"
#include "os/os_busy.h"
#include "os/os_screen_halves.h"

namespace tl {
namespace {

class RecordingView : public OsAppView {
public:
    RecordingView(OsApplication* app, StoredCollection* document)
        : OsAppView(OsFullAppRect(), nullptr, document, app) {}
    std::uint16_t Message(GuiMessage& m) override {
        if (m.type < 5000) return OsAppView::Message(m);
        received.push_back(m.type);
        return 0;
    }
    std::vector<std::uint16_t> received;
};

class ProgressTest : public KitFixture {
protected:
    void StartApp(bool withBar) {
        app = new OsApplication(GuiRect(0, 0, 159, 239), 0);
        pm->Add(app, false);
        if (withBar) {
            bar = new GuiBottomBar();
            app->AddDecoration(bar, false);
        }
    }
    int Meters() const {
        int n = 0;
        for (GuiObject* c = pm->FirstChild(); c; c = c->NextSibling())
            if (c == GuiProgressMeter() || dynamic_cast<GuiMeter*>(c)) ++n;
        return n;
    }
    std::size_t Queued(std::uint16_t type) const {
        std::size_t n = 0;
        for (const GuiMessage* m = queue->Head(); m; m = m->link) n += m->type == type;
        return n;
    }

    OsApplication* app = nullptr;
    GuiBottomBar* bar = nullptr;
};

TEST_F(ProgressTest, OneMeterCoversTheBottomBarUntilItEnds) {
    StartApp(true);
    GuiProgressSet(10);  // nothing shown yet: nothing happens
    GuiProgressEnd();
    EXPECT_EQ(Meters(), 0);
    GuiProgressBegin();
    GuiMeter* meter = GuiProgressMeter();
    ASSERT_NE(meter, nullptr);
    GuiProgressBegin();
    EXPECT_EQ(GuiProgressMeter(), meter);
    EXPECT_EQ(Meters(), 1);
    EXPECT_EQ(pm->FirstChild(), meter);  // in front of everything
    const GuiRect b = bar->Frame();
    EXPECT_EQ(meter->Frame(), GuiRect(b.left, b.top + 1, b.right, b.bottom - 1));
    EXPECT_EQ(meter->Maximum(), 100);
    EXPECT_FALSE(meter->HasStatus(GuiStatus::kCanFocus));
    GuiProgressSet(40);
    EXPECT_EQ(meter->Value(), 40);
    GuiProgressEnd();
    EXPECT_EQ(GuiProgressMeter(), nullptr);
    EXPECT_EQ(Meters(), 0);
    // A meter deleted with the tree is forgotten, not ended twice.
    GuiProgressBegin();
    delete GuiProgressMeter();
    EXPECT_EQ(GuiProgressMeter(), nullptr);
    GuiProgressEnd();
    GuiProgressBegin();
    EXPECT_NE(GuiProgressMeter(), nullptr);
}

TEST_F(ProgressTest, NoMeterWithoutAnApplicationOrItsBottomBar) {
    GuiProgressBegin();
    EXPECT_EQ(GuiProgressMeter(), nullptr);
    StartApp(false);
    GuiProgressBegin();
    EXPECT_EQ(GuiProgressMeter(), nullptr);
    EXPECT_EQ(Meters(), 0);
}

TEST_F(ProgressTest, NestedBreakHoldsRestoreInReverseOrder) {
    OsSetBusyByte(2);
    {
        OsBusyGuard outer;
        EXPECT_EQ(OsGetBusyByte(), 1);
        OsSetBusyByte(0);
        {
            OsBusyGuard inner;
            EXPECT_EQ(OsGetBusyByte(), 1);
        }
        EXPECT_EQ(OsGetBusyByte(), 0);
    }
    EXPECT_EQ(OsGetBusyByte(), 2);
}

TEST_F(ProgressTest, ADeferredErrorPostedTwiceShowsOneBox) {
    StartApp(false);
    OsPostDocumentChanged(1455);
    OsPostDocumentChanged(1455);
    OsPostBarText(1455);
    EXPECT_EQ(Queued(OsMsg::kErrorBox), 1u);
    EXPECT_EQ(Queued(OsMsg::kBottomBarText), 1u);
    // Messages without a target go to the running application.
    GuiRunModalLoop(queue.get());
    ASSERT_EQ(ShownBoxes().size(), 1u);
    EXPECT_EQ(ShownBoxes()[0], (ShownBox{"ERROR!", "Please enter a value"}));
}

TEST_F(ProgressTest, SendOrPostMergesQueuedMessagesOrDeliversAtOnce) {
    StartApp(false);
    auto* view = new RecordingView(app, nullptr);
    app->AddWindow(view, false);
    GuiMessage m;
    m.type = 5001;
    m.target = view;
    m.SetWord0(1);
    GuiSendOrPost(m, true);
    m.SetWord0(2);
    GuiSendOrPost(m, true);
    ASSERT_EQ(Queued(5001), 1u);
    EXPECT_EQ(queue->Head()->Word0(), 2u);
    GuiSendOrPost(m, false);
    EXPECT_EQ(view->received, std::vector<std::uint16_t>{5001});
    m.target = nullptr;
    GuiSendOrPost(m, false);  // nothing to deliver to
    EXPECT_EQ(view->received.size(), 1u);
}

TEST_F(ProgressTest, SendToAppWindowsReachesTheWindowsOfTheDocumentOnce) {
    StartApp(false);
    auto* upper = new RecordingView(app, nullptr);
    app->AddWindow(upper, false);
    OsSendRequest request;
    request.message.type = 5002;
    OsSendToAppWindows(request);
    // The upper window is also the active one: it is told once.
    EXPECT_EQ(upper->received, std::vector<std::uint16_t>{5002});
    request.excluded = upper;
    OsSendToAppWindows(request);
    EXPECT_EQ(upper->received.size(), 1u);
}

struct QueueingAction : GuiModalContext {
    void Finish() override {
        GuiMessage m;
        m.type = 5100;
        GuiGetMessageQueue()->Push(m);
        GuiGetMessageQueue()->Push(m);
        ran = true;
    }
    bool ran = false;
};

TEST_F(ProgressTest, CallDiscardingPostsKeepsOnlyWhatWasQueuedBefore) {
    QueueingAction action;
    GuiModalContext* holder = &action;
    GuiCallDiscardingPosts(&holder);
    EXPECT_TRUE(action.ran);
    EXPECT_EQ(queue->Count(), 0u);
    GuiMessage before;
    before.type = 5200;
    queue->Push(before);
    queue->Push(before);
    GuiCallDiscardingPosts(&holder);
    EXPECT_EQ(queue->Count(), 2u);
    EXPECT_EQ(Queued(5200), 2u);
    GuiModalContext* none = nullptr;
    GuiCallDiscardingPosts(&none);
    GuiCallDiscardingPosts(nullptr);
    // The event loop runs this one once the kit is registered.
    action.ran = false;
    GuiModalContextFinish(&holder);
    EXPECT_TRUE(action.ran);
    EXPECT_EQ(queue->Count(), 2u);
}

TEST_F(ProgressTest, PendingDeletionsAreCarriedOutInQueueOrder) {
    auto* a = new GuiObject(GuiRect(0, 0, 5, 5), 1, 0);
    auto* b = new GuiObject(GuiRect(0, 0, 5, 5), 2, 0);
    pm->GuiObject::Add(a, false);
    pm->GuiObject::Add(b, false);
    for (GuiObject* o : {a, b}) {
        GuiMessage del;
        del.type = GuiMsg::kDeleteObject;
        del.target = pm;
        del.source = o;
        queue->Push(del);
    }
    GuiMessage other;
    other.type = 5300;
    queue->Push(other);
    GuiMessage sourceless;
    sourceless.type = GuiMsg::kDeleteObject;
    queue->Push(sourceless);
    GuiDeliverPendingDeletes();
    EXPECT_EQ(pm->Find(1, false), nullptr);
    EXPECT_EQ(pm->Find(2, false), nullptr);
    // What is no deletion of an object stays, in its order.
    std::vector<std::uint16_t> left;
    for (const GuiMessage* m = queue->Head(); m; m = m->link)
        if (m->type == 5300 || m->type == GuiMsg::kDeleteObject) left.push_back(m->type);
    EXPECT_EQ(left, (std::vector<std::uint16_t>{5300, GuiMsg::kDeleteObject}));
}

}  // namespace
}  // namespace tl
