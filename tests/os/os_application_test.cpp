// The application base: where windows go, how the layout follows the soft
// keyboard, closing, the system keys, pasting and the low-memory box.
#include <gtest/gtest.h>

#include <stdexcept>

#include "gui/gui_decorated_window.h"
#include "gui/gui_dragged_clip.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_os_services.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/os_client_hook.h"
#include "os/os_tool_panel.h"
#include "os_app_fixture.h"

namespace tl {
namespace {

constexpr GuiRect kFull(1, 33, 158, 227);
constexpr GuiRect kUpper(1, 33, 158, 128);
constexpr GuiRect kLower(1, 132, 158, 227);

class AppTest : public OsAppFixture {};

TEST_F(AppTest, TheHalvesAndAreasOfA160By240Screen) {
    EXPECT_EQ(OsFullAppRect(), kFull);
    EXPECT_EQ(OsUpperHalfRect(), kUpper);
    EXPECT_EQ(OsLowerHalfRect(), kLower);
    EXPECT_EQ(app->IconAreaRect(), GuiRect(0, 15, 163, 30));
    EXPECT_EQ(app->TopStripRect(), GuiRect(0, 0, 163, 30));
    // The menu area ends one column left of the icon area (here at 0).
    EXPECT_EQ(app->MenuAreaRect(), GuiRect(3, 15, -1, 30));
    EXPECT_EQ(OsCurrentApplication(), app);
    EXPECT_EQ(app->TypeCode(), GuiType::kApplication);
}

TEST_F(AppTest, TheLayoutFollowsWindowsAndTheKeyboard) {
    UseFakeKeyboard();
    TestView* first = NewView();
    TestView* second = NewView();
    struct Step {
        const char* what;
        std::function<void()> act;
        int32_t mode;
        OsAppView* upper;
        OsAppView* lower;
        GuiRect upperFrame;
        bool upperShown;
        bool lowerShown;
    };
    const Step steps[] = {
        {"first window", [&] { app->AddWindow(first, false); }, OsLayout::kFull, first, nullptr,
         kFull, true, false},
        {"second window", [&] { app->AddLowerWindow(second, false); }, OsLayout::kSplit, first,
         second, kUpper, true, true},
        {"keyboard with the lower window active",
         [&] {
             app->ActivateWindow(second);
             OsKeyboardShow();
         },
         OsLayout::kKeyboardLower, first, second, kUpper, false, true},
        {"keyboard hidden", [&] { OsKeyboardHide(); }, OsLayout::kSplit, first, second, kUpper,
         true, true},
        {"upper window closed", [&] { app->RemoveWindow(first); }, OsLayout::kFull, second, nullptr,
         kFull, true, false},
        {"keyboard over one window", [&] { OsKeyboardShow(); }, OsLayout::kKeyboardOne, second,
         nullptr, kUpper, true, false},
        {"message 42 in mode 2", [&] { Send(42); }, OsLayout::kKeyboardOne, second, nullptr, kUpper,
         true, false},
        {"keyboard hidden again", [&] { OsKeyboardHide(); }, OsLayout::kFull, second, nullptr,
         kFull, true, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(app->LayoutMode(), step.mode);
        ASSERT_EQ(app->UpperWindow(), step.upper);
        EXPECT_EQ(app->LowerWindow(), step.lower);
        EXPECT_EQ(step.upper->Frame(), step.upperFrame);
        EXPECT_EQ(step.upper->Parent() == app, step.upperShown);
        if (step.lower) {
            EXPECT_EQ(step.lower->Parent() == app, step.lowerShown);
            // In mode 5 the lower window has moved up.
            EXPECT_EQ(step.lower->Frame(), step.mode == OsLayout::kKeyboardLower ? kUpper : kLower);
        }
    }
}

TEST_F(AppTest, SplitUnsplitAndSwapFromTheSystemKeys) {
    TestView* first = NewView();
    TestView* second = NewView();
    app->AddWindow(first, false);
    app->AddLowerWindow(second, false);
    Send(42);  // unsplit: the active window takes the full area
    EXPECT_EQ(app->LayoutMode(), OsLayout::kFull);
    EXPECT_EQ(first->Frame(), kFull);
    EXPECT_EQ(second->Parent(), nullptr);
    Send(42);
    EXPECT_EQ(app->LayoutMode(), OsLayout::kSplit);
    EXPECT_EQ(second->Parent(), app);
    Send(43);  // swap: the windows exchange halves and the focus moves
    EXPECT_EQ(app->UpperWindow(), second);
    EXPECT_EQ(second->Frame(), kUpper);
    EXPECT_EQ(first->Frame(), kLower);
    EXPECT_EQ(app->ActiveWindow(), second);
}

TEST_F(AppTest, TheKeyboardKeyTellsEveryTopWindowTheUsableArea) {
    UseFakeKeyboard();
    app->AddWindow(NewView(), false);
    struct Probe : GuiObject {
        using GuiObject::GuiObject;
        uint16_t Message(GuiMessage& m) override {
            if (m.type == OsMsg::kKeyboardState) {
                ++count;
                data = m.data;
                rect = m.PayloadRect();
            }
            return GuiObject::Message(m);
        }
        int count = 0;
        uint16_t data = 9;
        GuiRect rect;
    };
    auto* probe = new Probe(GuiRect(0, 0, 1, 1), 0, 0);
    pm->GuiObject::Add(probe, false);

    Send(GuiMsg::kSoftKeyboardCommand);
    EXPECT_EQ(OsKeyboardIsShown(), 1);
    EXPECT_EQ(probe->count, 1);
    EXPECT_EQ(probe->data, 1);
    EXPECT_EQ(probe->rect, kUpper);

    Send(GuiSignalType(GuiMsg::kSoftKeyboardCommand, 8));
    EXPECT_EQ(OsKeyboardIsShown(), 0);
    EXPECT_EQ(probe->data, 0);
    EXPECT_EQ(probe->rect, kFull);
}

TEST_F(AppTest, WithoutAKeyboardFactoryTheKeyboardIsNeverShown) {
    OsGlobals().defaultKeyboardFactory = nullptr;
    app->AddWindow(NewView(), false);
    EXPECT_EQ(OsKeyboardWindow(), nullptr);
    Send(GuiMsg::kSoftKeyboardCommand);
    OsKeyboardToggle();
    EXPECT_EQ(OsKeyboardIsShown(), 0);
    EXPECT_EQ(app->LayoutMode(), OsLayout::kFull);
}

TEST_F(AppTest, AWindowReplacingTheMainWindowReturnsToItWhenClosed) {
    TestView* main = NewView();
    app->AddWindow(main, false);
    app->SetMainWindow(main);
    bool destroyed = false;
    TestView* other = NewView(nullptr, &destroyed);
    EXPECT_EQ(app->ReplaceWindow(main, other, true, true), 1);
    EXPECT_EQ(other->Owner(), main);
    EXPECT_EQ(app->UpperWindow(), other);
    EXPECT_EQ(app->ActiveWindow(), other);
    EXPECT_EQ(main->Parent(), nullptr);

    EXPECT_EQ(app->CloseToOwner(other), 1);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(app->UpperWindow(), main);
    EXPECT_EQ(app->ActiveWindow(), main);
    EXPECT_EQ(main->Parent(), app);
    EXPECT_EQ(main->Frame(), kFull);
}

TEST_F(AppTest, CloseRequestsKeepTheLoneMainWindowAndAWindowThatRefuses) {
    TestView* main = NewView();
    app->AddWindow(main, false);
    app->SetMainWindow(main);
    EXPECT_EQ(Send(OsMsg::kCloseWindow), 0);
    EXPECT_TRUE(main->Received(OsMsg::kMayClose));
    EXPECT_EQ(app->UpperWindow(), main);
    EXPECT_FALSE(app->CanClose(main));

    bool destroyed = false;
    TestView* second = NewView(nullptr, &destroyed);
    app->AddLowerWindow(second, false);
    app->ActivateWindow(second);
    EXPECT_TRUE(app->CanClose(second));
    second->mayCloseAnswer = 1;
    Send(OsMsg::kCloseWindow);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(app->LowerWindow(), second);

    second->mayCloseAnswer = 0;
    Send(GuiSignalType(OsCommand::kCloseItem, 8));
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(app->LowerWindow(), nullptr);
    EXPECT_EQ(app->LayoutMode(), OsLayout::kFull);
    EXPECT_EQ(app->ActiveWindow(), main);
}

TEST_F(AppTest, WithoutAMainWindowOnlyTheLastWindowCannotClose) {
    TestView* first = NewView();
    app->AddWindow(first, false);
    EXPECT_FALSE(app->CanClose(first));
    TestView* second = NewView();
    app->AddLowerWindow(second, false);
    EXPECT_TRUE(app->CanClose(first));
    EXPECT_EQ(app->RemoveWindow(nullptr), 0);
    TestView* stray = NewView();  // not one of the application's
    EXPECT_EQ(app->CloseToOwner(stray), 0);
    EXPECT_EQ(app->RemoveWindow(stray), 0);
    delete stray;
}

TEST_F(AppTest, PastingATextLeavesTheUsersClipboardInPlace) {
    TestView* view = NewView();
    app->AddWindow(view, false);
    pm->SetClipboardText("mine");
    OsClipData* before = pm->GetClipboard();

    app->PasteText(view, "");
    app->PasteText(view, nullptr);
    app->PasteText(nullptr, "abc");
    EXPECT_TRUE(view->pasted.empty());

    // Through the toolkit's paste, which the application takes over.
    view->GuiObject::PasteText(view, "abc");
    ASSERT_EQ(view->pasted.size(), 1u);
    EXPECT_EQ(view->pasted[0], "abc");
    EXPECT_EQ(pm->GetClipboard(), before);

    // A paste that fails still gives the clipboard back.
    view->throwOnPaste = true;
    EXPECT_THROW(app->PasteText(view, "xyz"), std::runtime_error);
    EXPECT_EQ(pm->GetClipboard(), before);
}

TEST_F(AppTest, TheLowMemoryBoxWaitsForTheDrawingBracketAndNeverOpensTwice) {
    GuiMessageQueue* q = GuiGetMessageQueue();
    screen->BeginDraw(nullptr);
    Send(OsMsg::kLowMemory);
    Send(OsMsg::kLowMemory);
    screen->EndDraw();
    ASSERT_EQ(q->Count(), 1u);
    EXPECT_EQ(q->Head()->type, OsMsg::kLowMemory);
    EXPECT_EQ(q->Head()->target, app);

    GuiWindow* box = app->LowMemoryBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Frame(), GuiRect(5, 65, 154, 130));
    // While the box runs: a second request finds no box to show.
    struct Probe : GuiObject {
        explicit Probe(OsApplication* app) : GuiObject(GuiRect(0, 0, 1, 1), 0, 0), app(app) {}
        uint16_t Message(GuiMessage& m) override {
            if (m.type == 5000) {
                boxWhileRunning = app->LowMemoryBox();
                int boxes = 0;
                for (GuiObject* c = GuiGetPresentation()->FirstChild(); c; c = c->NextSibling())
                    boxes += c->TypeCode() == GuiType::kDecoratedWindow;
                boxesShown = boxes;
            }
            return 0;
        }
        OsApplication* app;
        GuiWindow* boxWhileRunning = reinterpret_cast<GuiWindow*>(1);
        int boxesShown = 0;
    };
    auto* probe = new Probe(app);
    pm->GuiObject::Add(probe, false);
    GuiMessage m;
    m.type = 5000;
    m.target = probe;
    q->Push(m);
    GuiMessage ok;
    ok.type = GuiSignalType(GuiButtonId::kOk, 8);
    ok.data = GuiButtonId::kOk;
    ok.target = box;
    q->Push(ok);
    GuiRunModalLoop(q);  // the queued 3886 shows the box, which runs the rest

    EXPECT_EQ(probe->boxWhileRunning, nullptr);
    EXPECT_EQ(probe->boxesShown, 1);
    EXPECT_EQ(app->LowMemoryBox(), box);
    EXPECT_EQ(box->Parent(), nullptr);
    EXPECT_EQ(q->Count(), 0u);
}

TEST_F(AppTest, PostedResetsMergeAndCheckFreeMemoryReportsOnlyNegativeSizes) {
    GuiMessageQueue* q = GuiGetMessageQueue();
    EXPECT_EQ(OsCheckFreeMemory(0, 1, 1), 1);
    EXPECT_EQ(q->Count(), 0u);
    EXPECT_EQ(OsCheckFreeMemory(-1, 0, 1), 0);
    EXPECT_EQ(q->Count(), 0u);
    EXPECT_EQ(OsCheckFreeMemory(-1, 1, 1), 0);
    OsPostAppReset(1);
    ASSERT_EQ(q->Count(), 1u);
    EXPECT_EQ(q->Head()->type, OsMsg::kLowMemory);
}

struct Handler : OsClientHook {
    Handler(int* runs, bool* deleted, bool keep = false)
        : runs(runs), deleted(deleted), keep(keep) {}
    ~Handler() override { *deleted = true; }
    void Run() override { ++*runs; }
    bool KeepAlive() override { return keep; }
    void Finish() override { ++finishes; }
    int* runs;
    bool* deleted;
    bool keep;
    int finishes = 0;
};

TEST_F(AppTest, TheInputHandlerIsReplacedActivatedAndCancelled) {
    TestView* view = NewView();
    app->AddWindow(view, false);
    int runs = 0;
    bool firstDeleted = false, secondDeleted = false;
    auto* first = new Handler(&runs, &firstDeleted);
    first->OsSetInputHandlerToApp();
    EXPECT_EQ(app->InputHandlerObject(), first);
    EXPECT_EQ(app->HandlerWindow(), view);
    EXPECT_EQ(app->SetInputHandler(first), 0);

    Send(OsMsg::kActivateInputHandler);
    EXPECT_EQ(runs, 1);

    auto* second = new Handler(&runs, &secondDeleted);
    second->OsSetInputHandlerToApp();
    EXPECT_TRUE(firstDeleted);
    EXPECT_EQ(app->InputHandlerObject(), second);

    // Deleting the handler unhooks it.
    delete second;
    EXPECT_EQ(app->InputHandlerObject(), nullptr);
    Send(OsMsg::kActivateInputHandler);
    EXPECT_EQ(runs, 1);

    bool thirdDeleted = false;
    auto* third = new Handler(&runs, &thirdDeleted);
    app->SetInputHandler(third);
    pm->SetClipboardText("x");
    GuiGlobals().os.cancelAppInput();
    EXPECT_TRUE(thirdDeleted);
    EXPECT_EQ(app->InputHandlerObject(), nullptr);
    EXPECT_EQ(pm->GetClipboard(), nullptr);
}

TEST_F(AppTest, AHandlerOfTheOtherHalfRunsOnlyWhenTheMenuOffersIt) {
    TestView* upper = NewView();
    TestView* lower = NewView();
    app->AddWindow(upper, false);
    app->AddLowerWindow(lower, false);
    int runs = 0;
    bool deleted = false;
    auto* handler = new Handler(&runs, &deleted);
    app->SetInputHandler(handler);
    EXPECT_EQ(app->HandlerWindow(), upper);
    app->ActivateWindow(lower);
    Send(OsMsg::kActivateInputHandler);
    EXPECT_EQ(runs, 0);

    static const GuiMenuEntry kSub[] = {{"Run", -1, OsMsg::kActivateInputHandler, 0x8000, nullptr},
                                        {nullptr, -1, 0, 0, nullptr}};
    static const GuiMenuEntry kMenu[] = {{"Tools", -1, 2000, 0x8000, kSub},
                                         {nullptr, -1, 0, 0, nullptr}};
    lower->menu = kMenu;
    Send(OsMsg::kActivateInputHandler);
    EXPECT_EQ(runs, 1);
    // Gone (and unhooked) while the counters it writes to are still here.
    delete handler;
    EXPECT_TRUE(deleted);
    EXPECT_EQ(app->InputHandlerObject(), nullptr);
}

TEST_F(AppTest, UnhandledMessagesGoToTheActiveWindowOnce) {
    TestView* view = NewView();
    app->AddWindow(view, false);
    EXPECT_EQ(Send(5001), 0);
    EXPECT_TRUE(view->Received(5001));
    EXPECT_EQ(Send(GuiSignalType(GuiMsg::kEndLoop, 8)), GuiMsg::kEndLoop);
    EXPECT_EQ(app->Flags() & OsAppFlag::kForwarding, 0);
}

TEST_F(AppTest, DroppedTextIsHandedOutAsAClipObject) {
    app->BeginTextDrop("dragged\r\n\n");
    GuiObject* drop = app->DropTextObject();
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->Parent(), app);
    EXPECT_EQ(pm->KeyOwner(), drop);
    EXPECT_EQ(drop->Frame(), GuiRect(132, 232, 136, 239));
    const std::unique_ptr<OsClipData> clip = GuiRequestDraggedClip(drop, nullptr);
    ASSERT_NE(clip, nullptr);
    MbString text;
    clip->GetText(text);
    EXPECT_STREQ(text.Text(), "dragged");
    app->EndTextDrop();
    EXPECT_EQ(drop->Parent(), nullptr);
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

TEST_F(AppTest, TheToolkitsOsHooksReachTheApplication) {
    const GuiOsHooks& os = GuiGlobals().os;
    ASSERT_TRUE(os.setInputHandler && os.clearInputHandler && os.inputHandler &&
                os.closeAllModals && os.cancelAppInput);
    EXPECT_EQ(pm->InputHandler(), app);  // the toolkit's pastes go through the application

    // Every modal object is taken off the stack and closed.
    bool gone = false;
    struct Modal : GuiWindow {
        explicit Modal(bool* gone) : GuiWindow(GuiRect(10, 10, 50, 50), 2), gone(gone) {}
        ~Modal() override { *gone = true; }
        bool* gone;
    };
    auto* modal = new Modal(&gone);
    pm->Add(modal, false);
    pm->PushModal(modal);
    GuiOsCloseAllModals();
    EXPECT_EQ(pm->ModalCount(), 0);
    OsDrainQueue();
    EXPECT_TRUE(gone);
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

TEST_F(AppTest, ALargerScreenLaysTheHalvesOutAgain) {
    TestView* first = NewView();
    TestView* second = NewView();
    app->AddWindow(first, false);
    app->AddLowerWindow(second, false);
    pm->Resize(GuiRect(0, 0, 199, 299));
    Send(GuiMsg::kParentResized);
    EXPECT_EQ(app->Frame(), GuiRect(0, 0, 199, 299));
    EXPECT_EQ(first->Frame(), GuiRect(1, 33, 198, 158));
    EXPECT_EQ(second->Frame(), GuiRect(1, 162, 198, 287));
    EXPECT_EQ(first->IconPanel()->Frame(), GuiRect(0, 15, 203, 30));
    EXPECT_EQ(app->LayoutMode(), OsLayout::kSplit);
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

// A view of its own type code.
class OtherKindView : public TestView {
public:
    explicit OtherKindView(OsApplication* app) : TestView(app) { type_ = 77; }
};

TEST_F(AppTest, ShowingAWindowReusesAnOpenOneOfItsKind) {
    TestView* main = NewView();
    app->AddWindow(main, false);
    app->SetMainWindow(main);
    bool twinGone = false;
    TestView* twin = NewView(nullptr, &twinGone);
    EXPECT_EQ(app->ShowWindowReusing(nullptr, twin, true), main);
    OsDrainQueue();
    EXPECT_TRUE(twinGone);
    EXPECT_EQ(app->UpperWindow(), main);
    EXPECT_EQ(app->LowerWindow(), nullptr);

    auto* other = new OtherKindView(app);
    EXPECT_EQ(app->ShowWindowReusing(main, other, true), other);
    EXPECT_EQ(app->UpperWindow(), main);
    EXPECT_EQ(app->LowerWindow(), other);
    EXPECT_EQ(app->ActiveWindow(), other);
    EXPECT_EQ(app->ShowWindowReusing(main, nullptr, true), nullptr);
}

TEST_F(AppTest, OpeningBesideHidesTheKeyboardAndLeavesTheActiveWindowActive) {
    UseFakeKeyboard();
    TestView* main = NewView();
    app->AddWindow(main, false);
    app->SetMainWindow(main);
    app->ActivateWindow(main);
    OsKeyboardShow();
    ASSERT_EQ(OsKeyboardIsShown(), 1);

    // Without relayout the window is only brought forward, which a window
    // that is not yet shown is not.
    TestView* held = NewView();
    app->OpenBeside(held, true);
    EXPECT_EQ(OsKeyboardIsShown(), 1);
    EXPECT_EQ(app->LowerWindow(), nullptr);
    delete held;

    TestView* beside = NewView();
    app->OpenBeside(beside, false);
    EXPECT_EQ(OsKeyboardIsShown(), 0);
    EXPECT_EQ(app->UpperWindow(), main);
    EXPECT_EQ(app->LowerWindow(), beside);
    EXPECT_EQ(beside->Frame(), kLower);
    EXPECT_EQ(app->ActiveWindow(), main);
}

}  // namespace
}  // namespace tl
