// The Exchange window: a main window with toolbar, menu bar and status bar
// over one view split into the handhelds pane and the Computer pane, each a
// folder tree beside the list of the folder it activated.
#pragma once

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QSplitter>
#include <functional>
#include <map>
#include <memory>

#include "exchange/exchange_document.h"
#include "exchange/items/xch_listener.h"
#include "exchange/views/xch_device_watch.h"

class QMenu;
class QEventLoop;
class QToolBar;

namespace tl {

class CQXTreeView;
class CQExchangeClientListView;

// One pane: the tree of a root beside the list of the folder it activated.
class CExchangeClientView final : public QSplitter {
public:
    CExchangeClientView(CQExchangeDocument* document, CExchangeItemRef root, bool pathColumn,
                        QWidget* parent = nullptr);
    ~CExchangeClientView() override;

    CQXTreeView* Tree() const { return tree_; }
    // A note under the tree (the pane owns it).
    void SetNote(QWidget* note);
    // The list pane; null while the activated item has no list.
    CQExchangeClientListView* List() const { return list_; }
    // Runs after the tree's or the list's selection changed.
    std::function<void()> onSelectionChanged;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowItemContents(CExchangeItemRef item);

    CQExchangeDocument* document_;
    CQXTreeView* tree_ = nullptr;
    CQExchangeClientListView* list_ = nullptr;
    std::vector<QPointer<QWidget>> retired_;  // replaced panes not yet deleted
    CListenerList<CExchangeClientView> listeners_;
};

// The window's view: the two panes, the handhelds pane as wide as the
// user's choice and the online handhelds say, and the device watch.
class CQExchangeView final : public QWidget, public CXchDocumentView {
public:
    explicit CQExchangeView(CQExchangeDocument* document, QWidget* parent = nullptr);
    ~CQExchangeView() override;

    CExchangeClientView* HandheldsPane() const { return handhelds_; }
    CExchangeClientView* ComputerPane() const { return computer_; }
    void LayoutPanes();
    void OnDocumentUpdate(int hint) override;
    // Runs after a change that the toolbar and menus must follow.
    std::function<void()> onStateChange;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ToggleHandhelds();
    void OnConnected(CExchangeItemRef item);
    void OnOffline(CExchangeItemRef item);
    void OnShowHandhelds(CExchangeItemRef item);
    // Shows "No handheld connected" with where the USB ids are set, while
    // no real handheld is in the list.
    void UpdateNoHandheldNote(CExchangeItemRef item = {});

    CQExchangeDocument* document_;
    QSplitter* splitter_;
    QLabel* noHandheld_ = nullptr;
    CExchangeClientView* handhelds_;
    CExchangeClientView* computer_;
    std::unique_ptr<DeviceWatch> watch_;
    CListenerList<CQExchangeView> listeners_;
};

// The application's commands that reach the window (the Help menu's): the
// host registers them; unset, they stay disabled.
struct XchHostCommands {
    std::function<void(int)> run;
    std::function<XchCommandState(int)> state;
};
void XchSetHostCommands(XchHostCommands commands);

class CExchangeFrame final : public QMainWindow {
public:
    CExchangeFrame();
    ~CExchangeFrame() override;

    CQExchangeDocument& Document() { return *document_; }
    CQExchangeView* View() const { return view_; }
    // Runs a command of the window: its own, the focused pane's, else the document's.
    void RouteCommand(int id);
    XchCommandState StateOf(int id);
    // Brings the toolbar's buttons in line with the command rules.
    void UpdateToolbar();
    QAction* ToolbarAction(int id) const;
    // The band that holds the toolbar, with its gripper, across the top.
    QToolBar* Toolbar() const { return toolbar_; }
    // Runs when the user closed the window (after the handhelds went).
    std::function<void()> onClosed;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CQXTreeView* FocusedTree() const;
    CQExchangeClientListView* FocusedList() const;

    std::unique_ptr<CQExchangeDocument> document_;
    CQExchangeView* view_;
    QToolBar* toolbar_ = nullptr;
    std::map<int, QAction*> toolbarActions_;
};

// The README installed with a program in that folder (where the install
// rules put it), or empty when there is none (a program in its build folder).
QString XchInstalledReadme(const QString& programFolder);

// Run mode 1 for the host: the window is made on first use, shown for each
// run, and hidden (not destroyed) when the user closes it.
class CExchangeWindowMode {
public:
    CExchangeWindowMode();
    ~CExchangeWindowMode();
    QWidget* MainWidget();
    // Shows the window and returns once it was closed or the program quits.
    void Run();
    // Makes a running Run return (the program quits); the window stays open
    // until Leave.
    void End();
    void Leave();
    CExchangeFrame* Frame() const { return frame_.get(); }

private:
    std::unique_ptr<CExchangeFrame> frame_;
    QEventLoop* loop_ = nullptr;  // while Run runs
};

}  // namespace tl
