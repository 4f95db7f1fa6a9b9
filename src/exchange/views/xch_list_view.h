// The list half of each Exchange pane: one row per child of the folder that
// the pane's tree activated, with its name in handheld glyphs, its type, size
// and attributes (or its path). Rows follow the folder's children through
// item events and stay in the views' order.
#pragma once

#include <QAbstractTableModel>
#include <QTreeView>
#include <functional>
#include <memory>
#include <vector>

#include "exchange/items/xch_item.h"
#include "exchange/items/xch_listener.h"
#include "exchange/items/xch_selection.h"
#include "exchange/views/xch_drag_drop.h"
#include "exchange/xch_menu_tables.h"

class QMenu;

namespace tl {

class CQExchangeDocument;
struct XchCommandState;

class CXchListModel final : public QAbstractTableModel {
public:
    // Name, Type, Size, Attributes; or Name and Path.
    CXchListModel(CExchangeItemRef folder, bool pathColumn, QObject* parent = nullptr);
    ~CXchListModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    CExchangeItem* ItemAt(int row) const;
    int RowOf(CExchangeItem* item) const;
    const CExchangeItemRef& Folder() const { return folder_; }
    // Adds the item's row at the end; -1 when it is not the folder's or is marked.
    int AddRow(CExchangeItemRef item);
    void Sort();

    // What the view does for the events that move it.
    std::function<void(int row)> onRowRemoved;
    std::function<void(int row)> onScrollTo;
    std::function<void(int row)> onSelect;
    std::function<void()> onActivate;

private:
    struct Row {
        CExchangeItemRef item;
        bool cut = false;
    };
    void OnAdded(CExchangeItemRef item);
    void OnRemoved(CExchangeItemRef item);
    void OnPresent(CExchangeItemRef item);
    void OnChanged(CExchangeItemRef item);
    void OnOpened(CExchangeItemRef item);
    void OnChildrenChanged(CExchangeItemRef item);
    void OnShow(CExchangeItemRef item);
    void OnSelectRow(CExchangeItemRef item);
    void OnCut(CExchangeItemRef item);
    void OnUncut(CExchangeItemRef item);
    void SetCut(const CExchangeItemRef& item, bool cut);

    CExchangeItemRef folder_;
    bool pathColumn_;
    std::vector<Row> rows_;
    CListenerList<CXchListModel> listeners_;
};

// Report-style list; the Tallimors pane starts with a folder list, the
// Computer pane with one whose second column is the path.
class CQExchangeClientListView : public QTreeView {
public:
    CQExchangeClientListView(CQExchangeDocument* document, CExchangeItemRef folder, bool pathColumn,
                             QWidget* parent = nullptr);
    ~CQExchangeClientListView() override;

    CXchListModel* Model() const { return model_; }
    CExchangeItemRef Folder() const { return model_->Folder(); }
    CExchangeItemRef ItemAtRow(int row) const { return CExchangeItemRef(model_->ItemAt(row)); }
    // The item of the row hit at the point (viewport coordinates); none elsewhere.
    CExchangeItemRef ItemAtPoint(const QPoint& point) const;
    // The current row's item when that row is selected, else the folder.
    CExchangeItemRef CurrentItem() const;
    const CSelectionTracker& Selection() const { return selection_; }
    void SelectAllRows();
    void RunCommand(int id);
    // The context menu of the item (the folder: background), at that place.
    bool ShowContextMenu(CExchangeItemRef item, const QPoint& globalPosition);
    std::function<int(QMenu&, const QPoint&)> trackMenu;
    // Made the pane's active view (its folder was opened in the tree).
    std::function<void()> onActivate;
    // Runs after the rows' selection changed (the toolbar follows it).
    std::function<void()> onSelectionChanged;

    XchDropHandler* Drops() const { return drops_.get(); }
    // Starts the view's drags; XchStartDrag when empty.
    XchDragStarter dragStarter;

    // Measured with the list's font.
    static std::vector<int> ColumnWidths(const QFontMetrics& metrics, bool pathColumn);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void SyncSelection();
    // The drop's target at the point: the row's item, else the shown folder.
    CExchangeItemRef DropTarget(const QPoint& point) const;

    CQExchangeDocument* document_;
    CXchListModel* model_;
    CSelectionTracker selection_;
    std::unique_ptr<XchDropHandler> drops_;
    XchRightButtonDrag rightDrag_;
};

}  // namespace tl
