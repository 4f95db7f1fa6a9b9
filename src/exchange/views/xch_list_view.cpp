#include "exchange/views/xch_list_view.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <algorithm>

#include "exchange/exchange_document.h"
#include "exchange/items/xch_events.h"
#include "exchange/items/xch_menu_set.h"
#include "exchange/views/xch_icons.h"
#include "exchange/views/xch_view_support.h"
#include "exchange/xch_names.h"

namespace tl {

// ---- Model ----

CXchListModel::CXchListModel(CExchangeItemRef folder, bool pathColumn, QObject* parent)
    : QAbstractTableModel(parent), folder_(std::move(folder)), pathColumn_(pathColumn), listeners_(this) {
    using M = CXchListModel;
    const std::pair<int, void (M::*)(CExchangeItemRef)> events[] = {
        {kXchEventAdded, &M::OnAdded},
        {kXchEventRemoved, &M::OnRemoved},
        {kXchEventPresent, &M::OnPresent},
        {kXchEventChanged, &M::OnChanged},
        {kXchEventOpened, &M::OnOpened},
        {kXchEventChildrenChanged, &M::OnChildrenChanged},
        {kXchEventNewHandheldShow, &M::OnShow},
        {kXchEventNewHandheldSelect, &M::OnSelectRow},
        {kXchEventCut, &M::OnCut},
        {kXchEventUncut, &M::OnUncut}};
    if (folder_)
        for (const auto& [event, method] : events) listeners_.Subscribe(folder_, event, method);
}

CXchListModel::~CXchListModel() = default;

int CXchListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CXchListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : (pathColumn_ ? 2 : 4);
}

QVariant CXchListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(section == 2 && !pathColumn_   ? Qt::AlignRight | Qt::AlignVCenter
                                   : section == 3 && !pathColumn_ ? Qt::AlignCenter
                                                                  : Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    static const char* const kTitles[] = {"Name", "Type", "Size", "Attributes"};
    if (pathColumn_) return section == 0 ? QStringLiteral("Name") : QStringLiteral("Path");
    return section >= 0 && section < 4 ? QString::fromLatin1(kTitles[section]) : QString();
}

QVariant CXchListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            return QString::fromLatin1(row.item->GetColumnText(index.column()).c_str());
        case Qt::DecorationRole:
            if (index.column() != 0) return {};
            return XchIcon(row.item->GetImage(),
                           folder_->GetRoot() && folder_->GetRoot()->IsActiveDocumentRoot() &&
                               row.item->IsImageItem());
        case Qt::TextAlignmentRole:
            if (!pathColumn_ && index.column() == 2) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            if (!pathColumn_ && index.column() == 3) return QVariant::fromValue(Qt::AlignCenter);
            return {};
        case Qt::ForegroundRole:
            return row.cut ? QVariant(QColor(Qt::gray)) : QVariant();
        default:
            return {};
    }
}

Qt::ItemFlags CXchListModel::flags(const QModelIndex& index) const {
    return QAbstractTableModel::flags(index) | (index.isValid() ? Qt::ItemIsDragEnabled : Qt::NoItemFlags);
}

CExchangeItem* CXchListModel::ItemAt(int row) const {
    return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<std::size_t>(row)].item.Get()
                                                            : nullptr;
}

int CXchListModel::RowOf(CExchangeItem* item) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].item.Get() == item) return static_cast<int>(i);
    return -1;
}

int CXchListModel::AddRow(CExchangeItemRef item) {
    if (!item || item->ParentPointer() != folder_.Get() || item->Marked()) return -1;
    // The placeholder only stands for contents not yet read.
    if (folder_->Placeholder().Get() == item.Get()) return -1;
    const int row = static_cast<int>(rows_.size());
    beginInsertRows({}, row, row);
    rows_.push_back(Row{std::move(item), false});
    endInsertRows();
    return row;
}

void CXchListModel::Sort() {
    emit layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    std::vector<CExchangeItem*> items;
    for (const QModelIndex& index : before) items.push_back(ItemAt(index.row()));
    std::stable_sort(rows_.begin(), rows_.end(),
                     [](const Row& a, const Row& b) { return XchCompareItems(a.item, b.item, 0) < 0; });
    QModelIndexList after;
    for (int i = 0; i < before.size(); ++i) {
        const int row = RowOf(items[static_cast<std::size_t>(i)]);
        after.push_back(row < 0 ? QModelIndex() : index(row, before[i].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

void CXchListModel::OnAdded(CExchangeItemRef item) {
    AddRow(std::move(item));
}

void CXchListModel::OnRemoved(CExchangeItemRef item) {
    const int row = RowOf(item.Get());
    if (row < 0) return;
    beginRemoveRows({}, row, row);
    const CExchangeItemRef keep = rows_[static_cast<std::size_t>(row)].item;
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
    if (onRowRemoved) onRowRemoved(row);
}

void CXchListModel::OnPresent(CExchangeItemRef item) {
    if (RowOf(item.Get()) < 0) AddRow(std::move(item));
}

void CXchListModel::OnChanged(CExchangeItemRef item) {
    if (item->ParentPointer() != folder_.Get()) return;
    const int row = RowOf(item.Get());
    if (row < 0) return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    Sort();
    if (onScrollTo) onScrollTo(RowOf(item.Get()));
}

void CXchListModel::OnOpened(CExchangeItemRef item) {
    if (item.Get() == folder_.Get() && onActivate) onActivate();
}

void CXchListModel::OnChildrenChanged(CExchangeItemRef item) {
    if (item.Get() == folder_.Get()) Sort();
}

void CXchListModel::OnShow(CExchangeItemRef item) {
    const int row = RowOf(item.Get());
    if (row >= 0 && onScrollTo) onScrollTo(row);
}

void CXchListModel::OnSelectRow(CExchangeItemRef item) {
    const int row = RowOf(item.Get());
    if (row >= 0 && onSelect) onSelect(row);
}

void CXchListModel::SetCut(const CExchangeItemRef& item, bool cut) {
    const int row = RowOf(item.Get());
    if (row < 0) return;
    rows_[static_cast<std::size_t>(row)].cut = cut;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void CXchListModel::OnCut(CExchangeItemRef item) {
    SetCut(item, true);
}

void CXchListModel::OnUncut(CExchangeItemRef item) {
    SetCut(item, false);
}

// ---- View ----

std::vector<int> CQExchangeClientListView::ColumnWidths(const QFontMetrics& metrics, bool pathColumn) {
    const int name = 3 * metrics.horizontalAdvance(QStringLiteral("@APLWORK"));
    if (pathColumn) return {name, 400};
    return {name, static_cast<int>(1.25 * metrics.horizontalAdvance(QStringLiteral("Virtual Tallimor"))),
            metrics.horizontalAdvance(QStringLiteral("XXXXXXX bytes")),
            static_cast<int>(1.5 * metrics.horizontalAdvance(QStringLiteral("Read-only")))};
}

CQExchangeClientListView::CQExchangeClientListView(CQExchangeDocument* document, CExchangeItemRef folder,
                                                   bool pathColumn, QWidget* parent)
    : QTreeView(parent),
      document_(document),
      model_(new CXchListModel(folder, pathColumn, this)),
      selection_(folder) {
    setModel(model_);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    header()->setSectionsClickable(false);
    if (document) {
        drops_ = std::make_unique<XchDropHandler>(document);
        setDragEnabled(true);
        setAcceptDrops(true);
        setDragDropMode(QAbstractItemView::DragDrop);
    }
    header()->setStretchLastSection(false);
    const std::vector<int> widths = ColumnWidths(fontMetrics(), pathColumn);
    for (std::size_t i = 0; i < widths.size(); ++i) setColumnWidth(static_cast<int>(i), widths[i]);
    setItemDelegate(new CXchGlyphDelegate([this](const QModelIndex& i) { return model_->ItemAt(i.row()); },
                                          document ? document->BasicGlyphs() : nullptr, 2, this));
    model_->onScrollTo = [this](int row) {
        if (row >= 0) scrollTo(model_->index(row, 0));
    };
    model_->onSelect = [this](int row) {
        selectionModel()->select(model_->index(row, 0),
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    model_->onActivate = [this] {
        if (onActivate) onActivate();
    };
    model_->onRowRemoved = [this](int) { SyncSelection(); };
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { SyncSelection(); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { SyncSelection(); });
}

CQExchangeClientListView::~CQExchangeClientListView() {
    // Taking the model away changes the selection: nobody hears of it now.
    onSelectionChanged = {};
    if (document_) document_->ForgetTracker(&selection_);
    setModel(nullptr);
    delete model_;
}

void CQExchangeClientListView::SyncSelection() {
    CSelectionTracker tracker(model_->Folder());
    for (const QModelIndex& index : selectionModel()->selectedRows())
        if (CExchangeItem* item = model_->ItemAt(index.row())) tracker.Add(CExchangeItemRef(item));
    tracker.SetCurrent(CurrentItem());
    selection_ = tracker;
    if (onSelectionChanged) onSelectionChanged();
}

CExchangeItemRef CQExchangeClientListView::ItemAtPoint(const QPoint& point) const {
    const QModelIndex index = indexAt(point);
    return index.isValid() ? CExchangeItemRef(model_->ItemAt(index.row())) : CExchangeItemRef();
}

CExchangeItemRef CQExchangeClientListView::CurrentItem() const {
    const QModelIndex current = currentIndex();
    if (current.isValid() && selectionModel()->isRowSelected(current.row(), {}))
        return CExchangeItemRef(model_->ItemAt(current.row()));
    return model_->Folder();
}

void CQExchangeClientListView::SelectAllRows() {
    selectAll();
    SyncSelection();
}

void CQExchangeClientListView::RunCommand(int id) {
    if (id == kXchCmdOpen) {
        if (const CExchangeItemRef item = CurrentItem()) item->Open();
        return;
    }
    if (id == kXchCmdSelectAll) {
        SelectAllRows();
        return;
    }
    if (document_) document_->Commands().Run(id);
}

bool CQExchangeClientListView::ShowContextMenu(CExchangeItemRef item, const QPoint& globalPosition) {
    if (!item) return false;
    XchMenu resource;
    if (!item->LoadContextMenu(resource)) return false;
    XchMenuEntries entries = XchContextMenu(resource.ResourceId());
    if (item.Get() == model_->Folder().Get()) entries = XchPruneFolderMenu(std::move(entries));
    if (entries.empty()) return false;
    CSelectionOverride menuSelection(document_, selection_, item);
    QMenu menu(this);
    XchFillMenu(menu, entries);
    XchUpdateMenu(menu, [this](int id) {
        if (id == kXchCmdOpen) return XchCommandState{};
        return document_ ? document_->Commands().State(id) : XchDisabledCommand();
    });
    const int chosen = trackMenu ? trackMenu(menu, globalPosition) : XchTrackMenu(menu, globalPosition);
    if (chosen) RunCommand(chosen);
    return true;
}

void CQExchangeClientListView::mousePressEvent(QMouseEvent* event) {
    rightDrag_.Press(*event);
    QTreeView::mousePressEvent(event);
}

void CQExchangeClientListView::mouseReleaseEvent(QMouseEvent* event) {
    QTreeView::mouseReleaseEvent(event);
    if (rightDrag_.Release(*event)) {
        QContextMenuEvent menu(QContextMenuEvent::Mouse, event->position().toPoint(),
                               event->globalPosition().toPoint(), event->modifiers());
        contextMenuEvent(&menu);
    }
}

void CQExchangeClientListView::contextMenuEvent(QContextMenuEvent* event) {
    if (rightDrag_.DeferMenu(*event)) return;
    if (event->reason() == QContextMenuEvent::Keyboard) {
        const QModelIndex current = currentIndex();
        if (current.isValid() && selectionModel()->isRowSelected(current.row(), {})) {
            const QRect row = visualRect(current);
            ShowContextMenu(CurrentItem(), viewport()->mapToGlobal(row.topLeft() + QPoint(5, 5)));
        } else {
            ShowContextMenu(model_->Folder(), viewport()->mapToGlobal(QPoint(0, 0)));
        }
        return;
    }
    const CExchangeItemRef hit = ItemAtPoint(event->pos());
    if (hit && !selectionModel()->isRowSelected(indexAt(event->pos()).row(), {})) {
        setCurrentIndex(indexAt(event->pos()));
    } else if (!hit) {
        clearSelection();
    }
    ShowContextMenu(hit ? hit : model_->Folder(), event->globalPos());
}

void CQExchangeClientListView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeView::mouseDoubleClickEvent(event);
    if (const CExchangeItemRef item = ItemAtPoint(event->position().toPoint())) item->Open();
}

void CQExchangeClientListView::startDrag(Qt::DropActions) {
    const bool rightButton = rightDrag_.TakeDrag();
    if (!document_) return;
    auto list = std::make_shared<CTransferList>();
    QModelIndexList rows = selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& row : rows) {
        const CExchangeItemRef item = ItemAtRow(row.row());
        if (item && (item->CanDrag() || item->CanCopy() || item->CanMove())) list->Add(item);
    }
    if (list->IsEmpty()) return;
    if (dragStarter) dragStarter(document_, list, this, rightButton);
    else XchStartDrag(document_, list, this, rightButton);
}

CExchangeItemRef CQExchangeClientListView::DropTarget(const QPoint& point) const {
    const CExchangeItemRef row = ItemAtPoint(point);
    return row ? row : model_->Folder();
}

void CQExchangeClientListView::dragEnterEvent(QDragEnterEvent* event) {
    viewport()->update();
    if (!drops_ || !drops_->Enter(event)) return;
    // A list that its folder cannot take is refused here already.
    if (!XchCanPasteInto(model_->Folder(), *drops_->List())) {
        drops_->Leave();
        event->ignore();
    }
}

void CQExchangeClientListView::dragMoveEvent(QDragMoveEvent* event) {
    if (!drops_ || !drops_->HasList()) {
        event->ignore();
        return;
    }
    CExchangeItemRef target = ItemAtPoint(event->position().toPoint());
    // A row that cannot take the list refuses; empty space offers the folder.
    if (!target) target = model_->Folder();
    drops_->Move(event, target);
}

void CQExchangeClientListView::dragLeaveEvent(QDragLeaveEvent*) {
    if (drops_) drops_->Leave();
    viewport()->update();
}

void CQExchangeClientListView::dropEvent(QDropEvent* event) {
    const CExchangeItemRef target = DropTarget(event->position().toPoint());
    if (drops_) drops_->Drop(event, target);
    if (target && target.Get() != model_->Folder().Get()) target->Notify(kXchEventChanged);
}

void CQExchangeClientListView::focusInEvent(QFocusEvent* event) {
    QTreeView::focusInEvent(event);
    if (document_) document_->SetFocusedTracker(&selection_);
}

}  // namespace tl
