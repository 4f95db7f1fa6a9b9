// Drag and drop in the Exchange views: synthetic drops of desktop files and
// of this program's own drags on a list, the right-button drop menu, data
// that only claims the private format, and the files a drag of a handheld
// folder offers the desktop from a temporary folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QDropEvent>
#include <QUrl>
#include <filesystem>

#include "exchange/tree_test_support.h"
#include "exchange/views/xch_drag_drop.h"
#include "exchange/views/xch_list_view.h"
#include "exchange/views/xch_one_shot.h"
#include "exchange/views/xch_qt_services.h"
#include "exchange/views/xch_tree_view.h"
#include "exchange/xch_paths.h"

namespace tl::test {
namespace {

// A home folder with a.xtl, the folder one, and H.vtl whose main memory
// holds main (A, B); a list view shows the home folder.
class DragDropTest : public TreeFixture {
protected:
    void SetUp() override {
        TreeFixture::SetUp();
        MakeFolder("Home");
        MakeFolder("Home/one");
        MakeFile("Home/a.xtl");
        MakeFile("Home/H.vtl");
        MakeFolder("Desktop");
        MakeFile("Desktop/new.vtl");
        MakeFile("Desktop/notes.txt");
        HostGlobals().homeFolder = Path("Home");
        prepare = [](const std::string&, FakeHandheld& h) {
            h.mainMemory->AddFolder("main");
            h.mainMemory->AddVariable("main\\A", {0xA1}, {1});
            h.mainMemory->AddVariable("main\\B", {0xB1}, {2});
        };
        document.GetComputerRoot()->Populate();
        home = document.GetComputerRoot()->Children().back();
        home->Populate();
        Show(home);
    }
    // The list view shows the folder.
    void Show(const CExchangeItemRef& folder) {
        list.reset();
        list = std::make_unique<CQExchangeClientListView>(&document, folder, true);
        list->resize(400, 300);
        list->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        list.reset();
        TreeFixture::TearDown();
    }
    // A point inside the row of the item, or empty space below the rows.
    QPoint RowPoint(const CExchangeItemRef& item) {
        const int row = list->Model()->RowOf(item.Get());
        return list->visualRect(list->Model()->index(row, 0)).center();
    }
    QPoint EmptySpace() { return QPoint(10, list->viewport()->height() - 5); }
    // Enter, move and drop at the point; the drop's action (Ignore when refused).
    Qt::DropAction DropAt(QMimeData* data, QPoint point,
                          Qt::KeyboardModifiers keys = Qt::NoModifier,
                          Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction |
                                                    Qt::LinkAction) {
        QDragEnterEvent enter(point, actions, data, Qt::LeftButton, keys);
        QApplication::sendEvent(list->viewport(), &enter);
        if (!enter.isAccepted()) return Qt::IgnoreAction;
        QDragMoveEvent move(point, actions, data, Qt::LeftButton, keys);
        QApplication::sendEvent(list->viewport(), &move);
        if (!move.isAccepted()) return Qt::IgnoreAction;
        QDropEvent drop(point, actions, data, Qt::LeftButton, keys);
        QApplication::sendEvent(list->viewport(), &drop);
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    }
    std::shared_ptr<CTransferList> ListOf(std::initializer_list<CExchangeItemRef> items) {
        auto made = std::make_shared<CTransferList>();
        for (const CExchangeItemRef& item : items) made->Add(item);
        return made;
    }

    CExchangeItemRef home;
    std::unique_ptr<CQExchangeClientListView> list;
};

TEST_F(DragDropTest, DesktopFilesThatAreNotImportableGiveNoDrop) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(Path("Desktop/notes.txt")))});
    EXPECT_EQ(DropAt(&data, EmptySpace()), Qt::IgnoreAction);
    EXPECT_FALSE(std::filesystem::exists(Path("Home/notes.txt")));
}

TEST_F(DragDropTest, OfDroppedDesktopFilesOnlyTheImportableOnesAreTaken) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(Path("Desktop/new.vtl"))),
                  QUrl::fromLocalFile(QString::fromStdString(Path("Desktop/notes.txt")))});
    QDragEnterEvent enter(EmptySpace(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    ASSERT_TRUE(list->Drops()->HasList());
    ASSERT_EQ(list->Drops()->List()->Items().size(), 1u);
    EXPECT_EQ(list->Drops()->List()->Items()[0]->GetPath(), Path("Desktop/new.vtl"));
    list->Drops()->Leave();
    // From another folder of the PC a file is copied.
    EXPECT_EQ(DropAt(&data, EmptySpace()), Qt::CopyAction);
    EXPECT_TRUE(std::filesystem::exists(Path("Home/new.vtl")));
    EXPECT_TRUE(std::filesystem::exists(Path("Desktop/new.vtl")));
    EXPECT_FALSE(std::filesystem::exists(Path("Home/notes.txt")));
}

TEST_F(DragDropTest, DataThatOnlyClaimsThePrivateFormatIsRefused) {
    QMimeData forged;
    forged.setData(QString::fromLatin1(kXchPackageFormat), QByteArray("\\x10\\x20\\x30\\x40", 4));
    EXPECT_EQ(XchDraggedList(&forged), nullptr);
    EXPECT_EQ(DropAt(&forged, EmptySpace()), Qt::IgnoreAction);
}

// Copy and Cut put the names on the desktop clipboard as text, marked as
// the Exchange's own; nothing there stands for a list to paste.
TEST_F(DragDropTest, NamesOnTheClipboardAreTextBesideThePrivateFormat) {
    XchOfferNamesOnClipboard({"a", "main"});
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), "a\nmain");
    EXPECT_TRUE(data->hasFormat(kXchPackageFormat));
    EXPECT_EQ(XchDraggedList(data), nullptr);
}

TEST_F(DragDropTest, ALeftDragWithinThePcMovesAndWithControlCopies) {
    const CExchangeItemRef one = Child(home, "one");
    // Its own folder's list refuses what it holds already.
    XchMimeData same(&document, ListOf({Child(home, "a.xtl")}), false);
    EXPECT_EQ(DropAt(&same, RowPoint(one)), Qt::IgnoreAction);
    Show(one);
    XchMimeData copy(&document, ListOf({Child(home, "a.xtl")}), false);
    EXPECT_EQ(DropAt(&copy, EmptySpace(), Qt::ControlModifier), Qt::CopyAction);
    EXPECT_TRUE(std::filesystem::exists(Path("Home/one/a.xtl")));
    EXPECT_TRUE(std::filesystem::exists(Path("Home/a.xtl")));
    std::filesystem::remove(Path("Home/one/a.xtl"));
    one->SetLoaded(0);
    one->ForgetContents();
    XchMimeData move(&document, ListOf({Child(home, "a.xtl")}), false);
    EXPECT_EQ(DropAt(&move, EmptySpace()), Qt::MoveAction);
    EXPECT_TRUE(std::filesystem::exists(Path("Home/one/a.xtl")));
    EXPECT_FALSE(std::filesystem::exists(Path("Home/a.xtl")));
}

TEST_F(DragDropTest, ARightDragShowsMoveOnlyWhenPossibleAndCancelLeavesEverything) {
    const CExchangeItemRef one = Child(home, "one");
    Show(one);
    std::vector<XchDropMenuEntry> shown;
    list->Drops()->trackMenu = [&](const std::vector<XchDropMenuEntry>& entries, int) {
        shown = entries;
        return 0;
    };
    XchMimeData movable(&document, ListOf({Child(home, "a.xtl")}), true);
    EXPECT_EQ(DropAt(&movable, EmptySpace()), Qt::IgnoreAction);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front().text, "Move To Here");
    EXPECT_EQ(shown.back().text, "Cancel");
    EXPECT_TRUE(std::filesystem::exists(Path("Home/a.xtl")));
    EXPECT_FALSE(std::filesystem::exists(Path("Home/one/a.xtl")));
    // A handheld's variable cannot move: no move entry.
    const CExchangeItemRef main = Child(Child(Child(home, "H.vtl"), "Other Data"), "main");
    main->Populate();
    XchMimeData variable(&document, ListOf({Child(main, "A")}), true);
    DropAt(&variable, EmptySpace(), Qt::NoModifier, Qt::CopyAction | Qt::LinkAction);
    EXPECT_EQ(shown.front().text, "Copy To Here");
}

// Sends a mouse event with the buttons held after it.
void Mouse(QWidget* viewport, QEvent::Type type, QPoint point, Qt::MouseButton button,
           Qt::MouseButtons held) {
    QMouseEvent event(type, point, viewport->mapToGlobal(point), button, held, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// The platform's context menu on the press of the right button.
void PressMenu(QWidget* viewport, QPoint point) {
    QContextMenuEvent menu(QContextMenuEvent::Mouse, point, viewport->mapToGlobal(point));
    QApplication::sendEvent(viewport, &menu);
}

// Presses a button on the row, moves well past the drag distance with it held
// and releases; what drags and menus came of it.
struct Gesture {
    std::vector<bool> drags;  // the right-button flag of each drag started
    int menus = 0;
};
template <typename View>
Gesture PressMoveRelease(View& view, QPoint point, Qt::MouseButton button, int distance) {
    Gesture seen;
    view.dragStarter = [&seen](CQExchangeDocument*, std::shared_ptr<CTransferList> dragged, QWidget*,
                               bool right) {
        EXPECT_EQ(dragged->Items().size(), 1u);
        seen.drags.push_back(right);
        return Qt::IgnoreAction;
    };
    view.trackMenu = [&seen](QMenu&, const QPoint&) {
        ++seen.menus;
        return 0;
    };
    QWidget* viewport = view.viewport();
    Mouse(viewport, QEvent::MouseButtonPress, point, button, button);
    if (button == Qt::RightButton) PressMenu(viewport, point);
    for (int step = 1; step <= 3; ++step) {
        const QPoint to = point + QPoint(distance * step / 3, 0);
        Mouse(viewport, QEvent::MouseMove, to, Qt::NoButton, button);
    }
    // A drag that ran took the release.
    if (seen.drags.empty()) {
        Mouse(viewport, QEvent::MouseButtonRelease, point + QPoint(distance, 0), button, Qt::NoButton);
    }
    return seen;
}

TEST_F(DragDropTest, TheRightButtonStartsADragWhenMovedAndOpensTheMenuWhenReleasedInPlace) {
    const int far = QApplication::startDragDistance() * 3 + 6;
    CQXTreeView tree(&document, document.GetComputerRoot());
    tree.resize(300, 300);
    tree.show();
    tree.expandAll();
    QApplication::processEvents();
    const QPoint treeRow = tree.visualRect(tree.Model()->IndexOf(Child(home, "one").Get())).center();
    const QPoint listRow = RowPoint(Child(home, "a.xtl"));
    struct Case {
        const char* what;
        Qt::MouseButton button;
        int distance;
        std::vector<bool> drags;
        int menus;
    };
    const Case cases[] = {
        {"right, moved away", Qt::RightButton, far, {true}, 0},
        {"right, released in place", Qt::RightButton, 0, {}, 1},
        {"left, moved away", Qt::LeftButton, far, {false}, 0},
    };
    for (const Case& c : cases) {
        const Gesture onTree = PressMoveRelease(tree, treeRow, c.button, c.distance);
        EXPECT_EQ(onTree.drags, c.drags) << "tree: " << c.what;
        EXPECT_EQ(onTree.menus, c.menus) << "tree: " << c.what;
        const Gesture onList = PressMoveRelease(*list, listRow, c.button, c.distance);
        EXPECT_EQ(onList.drags, c.drags) << "list: " << c.what;
        EXPECT_EQ(onList.menus, c.menus) << "list: " << c.what;
    }
    // The keyboard's menu never waits for a button.
    int menus = 0;
    list->trackMenu = [&menus](QMenu&, const QPoint&) {
        ++menus;
        return 0;
    };
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(5, 5), list->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(list->viewport(), &key);
    EXPECT_EQ(menus, 1);
}

TEST_F(DragDropTest, AHandheldFolderGoesToTheDesktopAsOneFilePerVariableFromAFolderThatGoes) {
    const CExchangeItemRef main = Child(Child(Child(home, "H.vtl"), "Other Data"), "main");
    main->Populate();
    QString folder;
    {
        XchMimeData data(&document, ListOf({main}), false);
        ASSERT_TRUE(data.hasFormat(QStringLiteral("text/uri-list")));
        const QList<QUrl> urls = data.urls();
        ASSERT_EQ(urls.size(), 2);
        folder = data.ExportFolder();
        for (const QUrl& url : urls) {
            EXPECT_EQ(QFileInfo(url.toLocalFile()).absolutePath(), folder);
            EXPECT_TRUE(url.toLocalFile().endsWith(QStringLiteral(".xtl")))
                << url.toLocalFile().toStdString();
            EXPECT_TRUE(QFileInfo::exists(url.toLocalFile()));
        }
        data.EndDrag(false);
    }
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(main->ChildCount(), 2);
    // A list of items without files offers none.
    XchMimeData areas(&document, ListOf({Child(Child(home, "H.vtl"), "Other Data")}), false);
    EXPECT_FALSE(areas.hasFormat(QStringLiteral("text/uri-list")));
}

// A timer that fires only when the test says so.
struct HeldOneShot final : XchOneShot {
    void Start(int ms, std::function<void()> fire) override {
        delay = ms;
        ++starts;
        pending = std::move(fire);
    }
    void Stop() override { pending = {}; }
    bool Active() const override { return bool(pending); }
    int delay = 0;
    int starts = 0;
    std::function<void()> pending;
};

TEST_F(DragDropTest, OverATreeTheFolderUnderThePointerTakesTheDropAndResting2SecondsOpensIt) {
    std::vector<HeldOneShot*> timers;
    XchSetOneShotMaker([&timers] {
        auto made = std::make_unique<HeldOneShot>();
        timers.push_back(made.get());
        return made;
    });
    // The maker goes with the test, however it ends.
    struct Unset {
        ~Unset() { XchSetOneShotMaker({}); }
    } unset;
    CQXTreeView tree(&document, document.GetComputerRoot());
    tree.resize(300, 300);
    tree.show();
    tree.expandAll();
    QApplication::processEvents();
    const CExchangeItemRef one = Child(home, "one");
    const QPoint point = tree.visualRect(tree.Model()->IndexOf(one.Get())).center();
    XchMimeData data(&document, ListOf({Child(home, "a.xtl")}), false);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(point, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree.viewport(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDragMoveEvent move(point, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree.viewport(), &move);
    EXPECT_TRUE(move.isAccepted());
    EXPECT_EQ(move.dropAction(), Qt::MoveAction);
    // The hover wait is 2 s, started once while the pointer stays on the row.
    HeldOneShot* hover = timers.back();
    EXPECT_EQ(hover->delay, 2000);
    QDragMoveEvent again(point, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree.viewport(), &again);
    EXPECT_EQ(hover->starts, 1);
    QDropEvent drop(point, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree.viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_FALSE(hover->Active());
    EXPECT_TRUE(std::filesystem::exists(Path("Home/one/a.xtl")));
}

}  // namespace
}  // namespace tl::test
