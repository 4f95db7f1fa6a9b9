// Input handlers: installing and dropping them through the running
// application's hooks, and the list handler that runs several in turn.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gui/gui_small_helpers.h"
#include "gui/os_client_hook.h"
#include "support/gui_fixture.h"

namespace tl {
namespace {

struct Handler : OsClientHook {
    Handler(std::string name, std::vector<std::string>* log, bool keep = false,
            bool* deleted = nullptr)
        : name(std::move(name)), log(log), keep(keep), deleted(deleted) {}
    ~Handler() override {
        if (deleted) *deleted = true;
    }
    void Run() override {
        log->push_back(name);
        if (onRun) onRun();
    }
    bool KeepAlive() override { return keep; }
    void Finish() override { log->push_back(name + " finish"); }

    std::string name;
    std::vector<std::string>* log;
    bool keep;
    bool* deleted;
    std::function<void()> onRun;
};

// The running application as the OS keeps it: a new handler replaces the old
// one, which is finished and deleted unless it stays alive.
class HookTest : public GuiFixture {
protected:
    void StartApplication() {
        GuiOsHooks& os = GuiGlobals().os;
        os.setInputHandler = [this](OsClientHook* h) {
            ++installs;
            if (h == handler) return;
            OsClientHook* old = handler;
            handler = h;
            if (old) {
                old->Finish();
                if (!old->KeepAlive()) delete old;
            }
        };
        os.clearInputHandler = [this](OsClientHook* h) {
            if (h == handler) handler = nullptr;
        };
        os.inputHandler = [this] { return handler; };
    }

    OsClientHook* handler = nullptr;
    int installs = 0;
    std::vector<std::string> log;
};

TEST_F(HookTest, WithoutARunningApplicationNothingIsInstalled) {
    bool deleted = false;
    auto* h = new Handler("a", &log, false, &deleted);
    h->OsSetInputHandlerToApp();
    EXPECT_EQ(handler, nullptr);
    delete h;
    EXPECT_TRUE(deleted);
}

TEST_F(HookTest, InstallingAndDroppingAHandlerReachTheApplication) {
    StartApplication();
    bool firstDeleted = false;
    auto* first = new Handler("first", &log, false, &firstDeleted);
    first->OsSetInputHandlerToApp();
    EXPECT_EQ(handler, first);

    auto* second = new Handler("second", &log, true);
    second->OsSetInputHandlerToApp();
    EXPECT_EQ(handler, second);
    EXPECT_TRUE(firstDeleted);
    EXPECT_EQ(log, (std::vector<std::string>{"first finish"}));

    // A handler deleted by its owner unhooks itself.
    delete second;
    EXPECT_EQ(handler, nullptr);
}

TEST_F(HookTest, AListRunsItsHandlersNewestFirstThenTheOtherWayRound) {
    OsClientHookList list;
    for (const char* name : {"a", "b", "c"}) list.Add(new Handler(name, &log));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_FALSE(list.KeepAlive());
    list.Run();
    list.Run();
    EXPECT_EQ(log, (std::vector<std::string>{"c", "b", "a", "a", "b", "c"}));
}

TEST_F(HookTest, AListReplacedWhileItRunsSurvivesAndComesBack) {
    StartApplication();
    auto* list = new OsClientHookList;
    bool aDeleted = false, intruderDeleted = false;
    list->Add(new Handler("a", &log, false, &aDeleted));
    auto* b = new Handler("b", &log);
    list->Add(b);
    list->OsSetInputHandlerToApp();
    bool busySeen = false;
    b->onRun = [&] {
        busySeen = list->KeepAlive();
        (new Handler("intruder", &log, false, &intruderDeleted))->OsSetInputHandlerToApp();
    };
    list->Run();
    EXPECT_TRUE(busySeen);
    EXPECT_EQ(handler, list);
    EXPECT_TRUE(intruderDeleted);
    EXPECT_FALSE(aDeleted);
    EXPECT_EQ(list->Count(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "intruder finish"}));

    // Installed again, it is finished when it is replaced while idle: the
    // run left a before b, and Finish goes the other way.
    log.clear();
    bool listDeleted = false;
    auto* next = new Handler("next", &log, true, &listDeleted);
    next->OsSetInputHandlerToApp();
    EXPECT_TRUE(aDeleted);
    EXPECT_EQ(log, (std::vector<std::string>{"b finish", "a finish"}));
    delete next;
}

TEST_F(HookTest, FinishAndDestructionDeleteOnlyTheHandlersThatDoNotStayAlive) {
    StartApplication();
    bool goneDeleted = false, keptDeleted = false;
    Handler kept("kept", &log, true, &keptDeleted);
    {
        OsClientHookList list;
        list.Add(new Handler("gone", &log, false, &goneDeleted));
        list.Add(&kept);
        list.Finish();
        EXPECT_EQ(list.Count(), 0);
        EXPECT_TRUE(goneDeleted);
        EXPECT_FALSE(keptDeleted);
        EXPECT_EQ(log, (std::vector<std::string>{"gone finish", "kept finish"}));

        goneDeleted = false;
        list.Add(new Handler("gone", &log, false, &goneDeleted));
        list.Add(&kept);
        list.OsSetInputHandlerToApp();
        EXPECT_EQ(handler, &list);
    }
    EXPECT_TRUE(goneDeleted);
    EXPECT_FALSE(keptDeleted);
    EXPECT_EQ(handler, nullptr);
}

TEST(GuiReverseList, ReversesInPlace) {
    struct Node {
        int value;
        Node* next;
    };
    Node c{3, nullptr}, b{2, &c}, a{1, &b};
    Node* head = GuiReverseList(&a);
    std::vector<int> values;
    for (Node* n = head; n; n = n->next) values.push_back(n->value);
    EXPECT_EQ(values, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(GuiReverseList<Node>(nullptr), nullptr);
    uint8_t flag = 9;
    GuiClearByte(flag);
    EXPECT_EQ(flag, 0);
}

}  // namespace
}  // namespace tl
