// The folder trees of the Exchange panes: a model that mirrors one item tree
// through its events, and the view that activates the folder the user stops
// on, expands on demand and offers each item's context menu. The Active
// Document tree adds tick boxes and copies what is ticked to every real
// handheld that connects.
#pragma once

#include <QAbstractItemModel>
#include <QTreeView>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "exchange/exchange_document.h"
#include "exchange/items/xch_listener.h"
#include "exchange/items/xch_selection.h"
#include "exchange/views/xch_drag_drop.h"
#include "exchange/views/xch_one_shot.h"
#include "exchange/xch_transfer_list.h"

namespace tl {

class CQExchangeDocument;

class CXchTreeModel final : public QAbstractItemModel {
public:
    CXchTreeModel(CExchangeItemRef root, bool checkBoxes, QObject* parent = nullptr);
    ~CXchTreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& = {}) const override { return 1; }
    // An unloaded folder that can be opened shows its expand button.
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    CExchangeItem* ItemAt(const QModelIndex& index) const;
    QModelIndex IndexOf(CExchangeItem* item) const;
    const CExchangeItemRef& Root() const { return root_; }
    // Inserts the item's row under its parent's; false when not shown.
    bool InsertItemFor(CExchangeItemRef item);
    Qt::CheckState CheckState(CExchangeItem* item) const;

    // What the view does for the events that move it (no moc here: plain callbacks).
    std::function<void(const QModelIndex&)> onExpand;
    std::function<void(const QModelIndex&)> onCollapse;
    std::function<void(const QModelIndex&)> onSelect;

private:
    struct Node {
        CExchangeItemRef item;
        Node* parent = nullptr;
        std::vector<std::unique_ptr<Node>> children;
        bool cut = false;
        Qt::CheckState check = Qt::Unchecked;
    };
    Node* NodeOf(const QModelIndex& index) const;
    QModelIndex IndexOfNode(Node* node) const;
    int RowOf(const Node* node) const;
    void Forget(Node* node);
    void SetCheckBelow(Node* node, Qt::CheckState state);

    void OnAdded(CExchangeItemRef item);
    void OnRemoved(CExchangeItemRef item);
    void OnPresent(CExchangeItemRef item);
    void OnChanged(CExchangeItemRef item);
    void OnOpen(CExchangeItemRef item);
    void OnCollapse(CExchangeItemRef item);
    void OnChildrenChanged(CExchangeItemRef item);
    void OnReset(CExchangeItemRef item);
    void OnCut(CExchangeItemRef item);
    void OnUncut(CExchangeItemRef item);

    CExchangeItemRef root_;
    bool checkBoxes_;
    Node top_;
    std::map<CExchangeItem*, Node*> nodes_;
    CListenerList<CXchTreeModel> listeners_;
};

class CQXTreeView : public QTreeView {
public:
    CQXTreeView(CQExchangeDocument* document, CExchangeItemRef root, QWidget* parent = nullptr,
                bool checkBoxes = false);
    ~CQXTreeView() override;

    CXchTreeModel* Model() const { return model_; }
    CQExchangeDocument* Document() const { return document_; }
    // The item of the selected row; none when there is none.
    CExchangeItemRef TargetItem() const;
    CExchangeItemRef RootItem() const { return model_->Root(); }
    const CSelectionTracker& Selection() const { return selection_; }
    // Expands or collapses the target (the Open command).
    void OpenTarget();
    XchCommandState OpenState() const;
    // Selects the target first when the selection lies inside it.
    void CollapseTarget(const QModelIndex& target);
    // Runs a command chosen here: the tree's own, else the document's.
    void RunCommand(int id);
    // The context menu of the row (keyboard: the current row); false when none shows.
    bool ShowContextMenu(const QModelIndex& index, const QPoint& globalPosition);
    // Called with the menu just before it runs (tests answer it here).
    std::function<int(QMenu&, const QPoint&)> trackMenu;
    bool PendingActivation() const { return pending_; }
    // Runs after the view's selection changed (the toolbar follows it).
    std::function<void()> onSelectionChanged;
    // A drag resting on a folder opens it after 2 s (a later call restarts the wait).
    void HoverExpandLater(const QModelIndex& index);
    XchDropHandler* Drops() const { return drops_.get(); }
    // Starts the view's drags; XchStartDrag when empty.
    XchDragStarter dragStarter;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void Activate(const QModelIndex& index);
    void OnExpanded(const QModelIndex& index);
    void OnCollapsed(const QModelIndex& index);

    CQExchangeDocument* document_;
    CXchTreeModel* model_;
    CSelectionTracker selection_;
    std::unique_ptr<XchOneShot> keyTimer_;
    std::unique_ptr<XchOneShot> hoverTimer_;
    bool keyboard_ = false;
    bool pending_ = false;
    CExchangeItemRef pendingItem_;
    std::unique_ptr<XchDropHandler> drops_;
    QPersistentModelIndex hovered_;
    XchRightButtonDrag rightDrag_;
};

// The tree with tick boxes beside the virtual handheld; a real handheld that
// completes its connection gets the ticked items and is disconnected again.
class ActiveDocumentCQXTreeView final : public CQXTreeView {
public:
    ActiveDocumentCQXTreeView(CQExchangeDocument* document, CExchangeItemRef root, QWidget* parent = nullptr);
    ~ActiveDocumentCQXTreeView() override;

    const CTransferList& Ticked() const { return ticked_; }

private:
    void OnTicked(CExchangeItemRef item);
    void OnUnticked(CExchangeItemRef item);
    void OnConnected(CExchangeItemRef item);

    CTransferList ticked_;
    CListenerList<ActiveDocumentCQXTreeView> listeners_;
};

}  // namespace tl
