// The event loop: how it starts and ends, the restart of an application, the
// close error, the final flush of deferred deletions, the root's own messages
// and the teardown of the presentation manager.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gui/gui_app_handover.h"
#include "gui/gui_os_services.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_probes.h"
#include "gui/gui_state.h"
#include "support/gui_loop_fixture.h"
#include "support/gui_pixels.h"

namespace tl {
namespace {

// An application that closes itself on message 6, as applications do.
Probe* NewApp(GuiObject* parent, bool* deleted = nullptr) {
    auto* app = new Probe("app", GuiRect(0, 0, 159, 239));
    app->deleted = deleted;
    app->handler = [app](GuiMessage& m, uint16_t& answer) {
        if (m.type != GuiMsg::kClose) return false;
        GuiDestroyObject(app, app);
        answer = 0;
        return true;
    };
    parent->Add(app, false);
    return app;
}

using GuiEventLoop = GuiLoopFixture;

TEST_F(GuiEventLoop, RemovingTheLastChildEndsTheLoopAfterItsDeferredDeletion) {
    bool deleted = false;
    Probe* app = NewApp(root.get(), &deleted);
    EXPECT_EQ(pm->KeyOwner(), app);
    script.Then([&] { GuiDestroyObject(nullptr, app); });
    EXPECT_EQ(script.Run(*pm), GuiMsg::kEndLoop);
    EXPECT_FALSE(script.EndedByScript());
    EXPECT_TRUE(deleted);
}

TEST_F(GuiEventLoop, TheLoopStartsWithMessage52ToTheKeyOwnerAndACloseRequestEndsIt) {
    bool deleted = false;
    Probe* app = NewApp(root.get(), &deleted);
    bool started = false;
    app->handler = [app, &started, closeSelf = app->handler](GuiMessage& m, uint16_t& answer) {
        started = started || (m.type == GuiMsg::kLoopStart && m.target == app);
        return closeSelf(m, answer);
    };
    script.Then([] {
        GuiMessage close;
        close.type = GuiMsg::kCloseApplication;
        GuiGetMessageQueue()->Push(close);
    });
    EXPECT_EQ(script.Run(*pm), GuiMsg::kEndLoop);
    EXPECT_FALSE(script.EndedByScript());
    EXPECT_TRUE(started);
    EXPECT_TRUE(deleted);
}

TEST_F(GuiEventLoop, ARequestedRestartLaunchesAgainAndTheLoopGoesOn) {
    EXPECT_EQ(OsRequestRestart(), 0);
    EXPECT_EQ(queue->Count(), 0u);
    EXPECT_FALSE(OsRestartPending());

    bool firstDeleted = false;
    NewApp(root.get(), &firstDeleted);
    std::vector<Probe*> launched;
    OsRememberLauncher([&](GuiPresentationManager* manager) {
        EXPECT_EQ(manager, pm);
        EXPECT_TRUE(firstDeleted);
        launched.push_back(NewApp(manager));
    });
    script.Then([] { EXPECT_EQ(OsRequestRestart(), 1); });
    EXPECT_EQ(script.Run(*pm), GuiMsg::kEndLoop);
    ASSERT_EQ(launched.size(), 1u);
    // The loop went on with the new application until the script ran out.
    EXPECT_TRUE(script.EndedByScript());
    EXPECT_TRUE(launched[0]->Got(GuiMsg::kLoopStart));
    EXPECT_FALSE(OsRestartPending());
    EXPECT_FALSE(queue->QuitFlag());
}

TEST_F(GuiEventLoop, TheRestartStepDeliversDeletionsAddressedToOthersOnly) {
    EXPECT_EQ(OsPerformRestart(), 0);
    int launches = 0;
    OsRememberLauncher([&](GuiPresentationManager*) { ++launches; });
    auto* holder = Make<Probe>(root.get(), "holder", GuiRect());
    bool strayDeleted = false;
    bool deferredDeleted = false;
    auto* stray = new Probe("stray", GuiRect());
    stray->deleted = &strayDeleted;
    auto* deferred = new Probe("deferred", GuiRect());
    deferred->deleted = &deferredDeleted;
    GuiMessage deletion;
    deletion.type = GuiMsg::kDeleteObject;
    deletion.target = holder;
    deletion.source = stray;
    queue->Push(deletion);
    deletion.target = pm;
    deletion.source = deferred;
    queue->Push(deletion);
    queue->SetQuitFlag(true);
    EXPECT_EQ(OsPerformRestart(), 1);
    EXPECT_EQ(launches, 1);
    EXPECT_TRUE(strayDeleted);
    EXPECT_FALSE(deferredDeleted);
    EXPECT_EQ(queue->Count(), 1u);
    EXPECT_FALSE(queue->QuitFlag());
}

TEST_F(GuiEventLoop, ACloseErrorIsShownAndClosesTheApplication) {
    std::vector<uint32_t> boxes;
    std::vector<int> launches;
    GuiGlobals().os.closeErrorBox = [&](uint32_t id) { boxes.push_back(id); };
    GuiGlobals().os.setCurrentAppNumber = [&](int n) { launches.push_back(n); };
    bool deleted = false;
    NewApp(root.get(), &deleted);
    pm->SetCloseError(353);
    EXPECT_EQ(script.Run(*pm), GuiMsg::kEndLoop);
    EXPECT_EQ(boxes, std::vector<uint32_t>{353});
    EXPECT_EQ(launches, std::vector<int>{0});
    EXPECT_EQ(pm->CloseError(), 0u);
    EXPECT_TRUE(deleted);
}

TEST_F(GuiEventLoop, DeletionsQueuedBehindTheEndAreCarriedOutByTheFinalFlush) {
    NewApp(root.get());
    bool deleted = false;
    auto* dialog = new Probe("dialog", GuiRect(10, 10, 59, 59));
    dialog->deleted = &deleted;
    root->Add(dialog, false);
    script.Then([&] {
        GuiMessage end;
        end.type = GuiMsg::kEndLoop;
        end.target = pm;
        queue->Push(end);
        GuiDestroyObject(dialog, dialog);
    });
    script.Run(*pm);
    EXPECT_FALSE(script.EndedByScript());
    EXPECT_TRUE(deleted);
    EXPECT_EQ(queue->Count(), 0u);
}

TEST_F(GuiEventLoop, TheRootRepaintsWhenIdleAndAnswersAClipboardFetch) {
    NewApp(root.get());
    GuiMessage idle;
    idle.type = GuiMsg::kIdleRepaint;
    idle.target = pm;
    // Inside a drawing sequence the repaint waits.
    screen->BeginDraw(nullptr);
    pm->Message(idle);
    screen->EndDraw();
    GuiMessage m;
    ASSERT_TRUE(queue->Pop(m));
    EXPECT_EQ(m.type, GuiMsg::kIdleRepaint);
    pm->Message(idle);
    ASSERT_TRUE(queue->Pop(m));
    EXPECT_EQ(m.type, GuiMsg::kRedraw);
    EXPECT_EQ(m.target, pm);

    pm->SetClipboardText("abc");
    MbString text("old");
    GuiMessage fetch;
    fetch.type = GuiMsg::kFetchClipboardText;
    fetch.target = pm;
    fetch.SetPointer0(&text);
    pm->Message(fetch);
    EXPECT_STREQ(text.Text(), "abc");
}

TEST_F(GuiEventLoop, PowerOffLiftsThePenAndRunsTheSequence) {
    auto* app = NewApp(root.get());
    int offs = 0;
    GuiGlobals().os.powerOff = [&] { ++offs; };
    pm->SetInputHandler(app);
    script.PenDown(10, 10).Then([&] {
        GuiMessage off;
        off.type = GuiMsg::kPowerOff;
        off.target = pm;
        queue->Push(off);
    });
    script.Run(*pm);
    EXPECT_EQ(offs, 1);
    EXPECT_EQ(app->Types({GuiMsg::kPenUp, GuiMsg::kPowerOff}),
              (std::vector<uint16_t>{GuiMsg::kPenUp, GuiMsg::kPowerOff}));
}

TEST_F(GuiEventLoop, DeletingThePresentationManagerGivesTheFocusBackAndUninstallsIt) {
    auto* field = new Probe("field", GuiRect(0, 0, 59, 59));
    pm->Add(field, false);
    auto* popup = new Probe("popup", GuiRect(60, 0, 99, 39));
    pm->Add(popup, false);
    pm->SetKeyOwner(field);
    GuiPushModal(popup);
    pm->SetClipboardText("abc");
    queue->SetQuitFlag(true);
    bool deleted = false;
    bool lostFocusInTree = false;
    field->deleted = &deleted;
    field->handler = [&](GuiMessage& m, uint16_t&) {
        // The field hears of its lost focus while the tree still stands.
        if (m.type == GuiMsg::kLoseFocus) lostFocusInTree = field->Parent() == pm;
        return false;
    };
    root.reset();
    EXPECT_TRUE(lostFocusInTree);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(GuiGetPresentation(), nullptr);
    EXPECT_EQ(GuiGetPresentationManager(), nullptr);
    EXPECT_EQ(GuiGlobals().clipboard, nullptr);
    EXPECT_FALSE(queue->QuitFlag());
}

TEST_F(GuiEventLoop, TheRootIsAFocusedWindowWhoseResizeChangesOnlyItsClient) {
    EXPECT_EQ(pm->Status(), 0x8043);
    EXPECT_EQ(pm->TypeCode(), GuiType::kWindow);
    auto* app = NewApp(root.get());
    GuiSendResize(pm, GuiRect(0, 0, 159, 199));
    EXPECT_TRUE(pm->Client().Equals(GuiRect(0, 0, 159, 199)));
    EXPECT_TRUE(pm->Frame().Equals(GuiRect(0, 0, 159, 239)));
    EXPECT_TRUE(pm->InitialClient().Equals(GuiRect(0, 0, 159, 239)));
    EXPECT_TRUE(app->Got(GuiMsg::kParentResized));
}

TEST_F(GuiEventLoop, TheBackgroundIsTiledFromTheRootsCornerBehindTheChildren) {
    // An 8 x 2 tile: the left half of the first row inked.
    uint8_t rows[2] = {0xF0, 0x00};
    GuiBitmap tile;
    tile.width = 8;
    tile.height = 2;
    tile.data = rows;
    pm->SetBackground(&tile);
    Make<GuiWindow>(root.get(), GuiRect(0, 100, 159, 239), uint16_t{0});
    GuiPostRedraw(pm);
    GuiRunModalLoop(queue.get());
    EXPECT_EQ(test::RowRuns(Raster(), 0).size(), 20u);
    EXPECT_EQ(test::RowRuns(Raster(), 0).front(), (std::pair<int, int>{0, 3}));
    EXPECT_TRUE(test::RowRuns(Raster(), 1).empty());
    EXPECT_EQ(test::RowRuns(Raster(), 98).size(), 20u);
    EXPECT_TRUE(test::RowRuns(Raster(), 100).empty());
    pm->SetBackground(nullptr);
}

TEST_F(GuiEventLoop, ClosingAllModalsPopsTheStackByDefault) {
    auto* field = NewApp(root.get());
    auto* a = Make<Probe>(root.get(), "a", GuiRect(0, 0, 9, 9));
    auto* b = Make<Probe>(root.get(), "b", GuiRect(0, 0, 9, 9));
    GuiPushModal(a);
    GuiPushModal(b);
    GuiOsCloseAllModals();
    EXPECT_EQ(pm->ModalCount(), 0);
    EXPECT_EQ(pm->KeyOwner(), field);
    int calls = 0;
    GuiGlobals().os.closeAllModals = [&] { ++calls; };
    GuiPushModal(a);
    GuiOsCloseAllModals();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(pm->ModalCount(), 1);
}

TEST_F(GuiEventLoop, TheLastFileNamesAreCopiesThatNullEmpties) {
    std::string folder = "main";
    GuiSetLastFileNames(folder.c_str(), "prog");
    folder = "changed";
    EXPECT_STREQ(GuiLastFolderName(), "main");
    EXPECT_STREQ(GuiLastFileName(), "prog");
    GuiSetLastFileNames(nullptr, nullptr);
    EXPECT_EQ(GuiLastFolderName(), nullptr);
    EXPECT_EQ(GuiLastFileName(), nullptr);
}

// Only a whole pair of names is taken; a half or empty pair leaves the
// caller's names and the stored ones as they were.
TEST_F(GuiEventLoop, TakingTheLastFileNamesNeedsBothAndEmptiesThem) {
    std::string folder = "keep";
    std::string file = "this";
    GuiSetLastFileNames("main", "");
    EXPECT_FALSE(GuiTakeLastFileNames(folder, file));
    EXPECT_EQ(folder, "keep");
    EXPECT_EQ(file, "this");
    EXPECT_STREQ(GuiLastFolderName(), "main");
    GuiSetLastFileNames(nullptr, "prog");
    EXPECT_FALSE(GuiTakeLastFileNames(folder, file));
    EXPECT_EQ(folder, "keep");
    GuiSetLastFileNames("main", "prog");
    EXPECT_TRUE(GuiTakeLastFileNames(folder, file));
    EXPECT_EQ(folder, "main");
    EXPECT_EQ(file, "prog");
    EXPECT_EQ(GuiLastFolderName(), nullptr);
    EXPECT_EQ(GuiLastFileName(), nullptr);
}

}  // namespace
}  // namespace tl
