#include "exchange/views/xch_tree_view.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>

#include "exchange/exchange_document.h"
#include "exchange/items/xch_events.h"
#include "exchange/items/xch_menu_set.h"
#include "exchange/views/xch_icons.h"
#include "exchange/views/xch_view_support.h"
#include "exchange/xch_messages.h"
#include "exchange/xch_names.h"
#include "exchange/xch_state.h"

namespace tl {

namespace {

// Arrow keys walk the tree; the folder reached is activated once the key is up.
bool IsArrowKey(int key) {
    return key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
}

constexpr int kKeyboardActivationMs = 500;
constexpr int kHoverExpandMs = 2000;

}  // namespace

// ---- Model ----

CXchTreeModel::CXchTreeModel(CExchangeItemRef root, bool checkBoxes, QObject* parent)
    : QAbstractItemModel(parent), root_(std::move(root)), checkBoxes_(checkBoxes), listeners_(this) {
    using M = CXchTreeModel;
    const std::pair<int, void (M::*)(CExchangeItemRef)> events[] = {
        {kXchEventAdded, &M::OnAdded},     {kXchEventRemoved, &M::OnRemoved},
        {kXchEventPresent, &M::OnPresent}, {kXchEventChanged, &M::OnChanged},
        {kXchEventOpen, &M::OnOpen},       {kXchEventCollapse, &M::OnCollapse},
        {kXchEventChildrenChanged, &M::OnChildrenChanged}, {kXchEventReset, &M::OnReset},
        {kXchEventCut, &M::OnCut},         {kXchEventUncut, &M::OnUncut}};
    for (const auto& [event, method] : events) listeners_.Subscribe(root_, event, method);
    InsertItemFor(root_);
}

CXchTreeModel::~CXchTreeModel() = default;

CXchTreeModel::Node* CXchTreeModel::NodeOf(const QModelIndex& index) const {
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : const_cast<Node*>(&top_);
}

int CXchTreeModel::RowOf(const Node* node) const {
    const auto& siblings = node->parent->children;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == node) return static_cast<int>(i);
    return -1;
}

QModelIndex CXchTreeModel::IndexOfNode(Node* node) const {
    if (!node || node == &top_) return {};
    return createIndex(RowOf(node), 0, node);
}

QModelIndex CXchTreeModel::IndexOf(CExchangeItem* item) const {
    const auto found = nodes_.find(item);
    return found == nodes_.end() ? QModelIndex() : IndexOfNode(found->second);
}

CExchangeItem* CXchTreeModel::ItemAt(const QModelIndex& index) const {
    return index.isValid() ? NodeOf(index)->item.Get() : nullptr;
}

QModelIndex CXchTreeModel::index(int row, int column, const QModelIndex& parent) const {
    Node* node = NodeOf(parent);
    if (column != 0 || row < 0 || row >= static_cast<int>(node->children.size())) return {};
    return createIndex(row, 0, node->children[static_cast<std::size_t>(row)].get());
}

QModelIndex CXchTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid()) return {};
    return IndexOfNode(NodeOf(child)->parent);
}

int CXchTreeModel::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0) return 0;
    return static_cast<int>(NodeOf(parent)->children.size());
}

bool CXchTreeModel::hasChildren(const QModelIndex& parent) const {
    const Node* node = NodeOf(parent);
    if (node == &top_) return !node->children.empty();
    if (!node->item->CanOpen()) return false;
    return !node->children.empty() || bool(node->item->Placeholder());
}

QVariant CXchTreeModel::data(const QModelIndex& index, int role) const {
    const Node* node = NodeOf(index);
    if (!index.isValid()) return {};
    switch (role) {
        case Qt::DisplayRole:
            return QString::fromLatin1(node->item->GetDisplayName().c_str());
        case Qt::DecorationRole: {
            // The link arrow marks the stand-ins of the Computer tree.
            const bool linked = root_->IsActiveDocumentRoot() && node->item->IsImageItem();
            return XchIcon(node->item->GetImage(), linked);
        }
        case Qt::CheckStateRole:
            return checkBoxes_ ? QVariant(static_cast<int>(node->check)) : QVariant();
        case Qt::ForegroundRole:
            // A cut item is greyed until pasted or uncut.
            return node->cut ? QVariant(QColor(Qt::gray)) : QVariant();
        default:
            return {};
    }
}

Qt::ItemFlags CXchTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    if (checkBoxes_) flags |= Qt::ItemIsUserCheckable;
    return flags;
}

void CXchTreeModel::SetCheckBelow(Node* node, Qt::CheckState state) {
    for (const auto& child : node->children) {
        child->check = state;
        SetCheckBelow(child.get(), state);
    }
    if (!node->children.empty())
        emit dataChanged(IndexOfNode(node->children.front().get()), IndexOfNode(node->children.back().get()));
}

bool CXchTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!checkBoxes_ || role != Qt::CheckStateRole || !index.isValid()) return false;
    Node* node = NodeOf(index);
    // A box under a ticked folder is the folder's to decide.
    if (node->parent != &top_ && node->parent->check == Qt::Checked) return false;
    const auto state = static_cast<Qt::CheckState>(value.toInt()) == Qt::Checked ? Qt::Checked : Qt::Unchecked;
    if (state == node->check) return false;
    node->check = state;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    const CExchangeItemRef item = node->item;
    item->Notify(state == Qt::Checked ? kXchEventTicked : kXchEventUnticked);
    SetCheckBelow(node, state);
    return true;
}

bool CXchTreeModel::InsertItemFor(CExchangeItemRef item) {
    if (!item || item->Marked() || item->HiddenInTree() || nodes_.count(item.Get())) return false;
    Node* parent = &top_;
    if (CExchangeItem* up = item->ParentPointer()) {
        // The placeholder only gives its folder an expand button.
        if (up->Placeholder().Get() == item.Get()) return false;
        const auto found = nodes_.find(up);
        if (found == nodes_.end()) return false;
        parent = found->second;
    }
    auto node = std::make_unique<Node>();
    node->item = item;
    node->parent = parent;
    if (checkBoxes_ && parent != &top_ && parent->check == Qt::Checked) node->check = Qt::Checked;
    const int row = static_cast<int>(parent->children.size());
    beginInsertRows(IndexOfNode(parent), row, row);
    nodes_[item.Get()] = node.get();
    parent->children.push_back(std::move(node));
    endInsertRows();
    return true;
}

void CXchTreeModel::Forget(Node* node) {
    for (const auto& child : node->children) Forget(child.get());
    nodes_.erase(node->item.Get());
}

Qt::CheckState CXchTreeModel::CheckState(CExchangeItem* item) const {
    const auto found = nodes_.find(item);
    return found == nodes_.end() ? Qt::Unchecked : found->second->check;
}

void CXchTreeModel::OnAdded(CExchangeItemRef item) {
    InsertItemFor(std::move(item));
}

void CXchTreeModel::OnRemoved(CExchangeItemRef item) {
    const auto found = nodes_.find(item.Get());
    if (found == nodes_.end()) return;
    Node* node = found->second;
    Node* parent = node->parent;
    const int row = RowOf(node);
    beginRemoveRows(IndexOfNode(parent), row, row);
    Forget(node);
    parent->children.erase(parent->children.begin() + row);
    endRemoveRows();
}

void CXchTreeModel::OnPresent(CExchangeItemRef item) {
    if (nodes_.count(item.Get())) return;
    if (InsertItemFor(item)) item->Populate();
}

void CXchTreeModel::OnChanged(CExchangeItemRef item) {
    const QModelIndex index = IndexOf(item.Get());
    if (index.isValid()) emit dataChanged(index, index);
}

void CXchTreeModel::OnOpen(CExchangeItemRef item) {
    const QModelIndex index = IndexOf(item.Get());
    if (!index.isValid()) return;
    if (onExpand) onExpand(index);
    if (onSelect) onSelect(index);
    item->Notify(kXchEventOpened);
}

void CXchTreeModel::OnCollapse(CExchangeItemRef item) {
    const QModelIndex index = IndexOf(item.Get());
    if (index.isValid() && onCollapse) onCollapse(index);
}

void CXchTreeModel::OnChildrenChanged(CExchangeItemRef item) {
    const auto found = nodes_.find(item.Get());
    if (found == nodes_.end()) return;
    Node* node = found->second;
    const QModelIndex parent = IndexOfNode(node);
    emit layoutAboutToBeChanged({QPersistentModelIndex(parent)});
    const QModelIndexList before = persistentIndexList();
    std::vector<Node*> nodesBefore;
    for (const QModelIndex& index : before) nodesBefore.push_back(NodeOf(index));
    std::stable_sort(node->children.begin(), node->children.end(), [](const auto& a, const auto& b) {
        return XchCompareItems(a->item, b->item, 0) < 0;
    });
    QModelIndexList after;
    for (std::size_t i = 0; i < nodesBefore.size(); ++i)
        after.push_back(before[static_cast<int>(i)].isValid() ? IndexOfNode(nodesBefore[i]) : QModelIndex());
    changePersistentIndexList(before, after);
    emit layoutChanged({QPersistentModelIndex(parent)});
}

void CXchTreeModel::OnReset(CExchangeItemRef item) {
    const QModelIndex index = IndexOf(item.Get());
    if (index.isValid() && onSelect) onSelect(index);
}

void CXchTreeModel::OnCut(CExchangeItemRef item) {
    const auto found = nodes_.find(item.Get());
    if (found == nodes_.end()) return;
    found->second->cut = true;
    OnChanged(item);
}

void CXchTreeModel::OnUncut(CExchangeItemRef item) {
    const auto found = nodes_.find(item.Get());
    if (found == nodes_.end()) return;
    found->second->cut = false;
    OnChanged(item);
}

// ---- View ----

CQXTreeView::CQXTreeView(CQExchangeDocument* document, CExchangeItemRef root, QWidget* parent, bool checkBoxes)
    : QTreeView(parent),
      document_(document),
      model_(new CXchTreeModel(root, checkBoxes, this)),
      selection_(root),
      keyTimer_(XchMakeOneShot()) {
    setModel(model_);
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    if (document) {
        drops_ = std::make_unique<XchDropHandler>(document);
        setDragEnabled(true);
        setAcceptDrops(true);
        setDragDropMode(QAbstractItemView::DragDrop);
    }
    setItemDelegate(new CXchGlyphDelegate([this](const QModelIndex& i) { return model_->ItemAt(i); },
                                          document ? document->BasicGlyphs() : nullptr, 0, this));
    model_->onExpand = [this](const QModelIndex& i) { expand(i); };
    model_->onCollapse = [this](const QModelIndex& i) { CollapseTarget(i); };
    model_->onSelect = [this](const QModelIndex& i) { setCurrentIndex(i); };
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& i) { OnExpanded(i); });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& i) { OnCollapsed(i); });
    // The initial update: the root's children loaded, the root open and selected.
    root->Populate();
    const QModelIndex top = model_->index(0, 0);
    expand(top);
    setCurrentIndex(top);
}

CQXTreeView::~CQXTreeView() {
    onSelectionChanged = {};
    if (document_) document_->ForgetTracker(&selection_);
    // The model's listeners go before the items they hold.
    setModel(nullptr);
    delete model_;
}

CExchangeItemRef CQXTreeView::TargetItem() const {
    return CExchangeItemRef(model_->ItemAt(currentIndex()));
}

void CQXTreeView::Activate(const QModelIndex& index) {
    const CExchangeItemRef item(model_->ItemAt(index));
    if (!item) return;
    model_->Root()->SetSelection(item);
    selection_ = CSelectionTracker(item->GetParent());
    selection_.Add(item);
    item->Refresh();
    if (onSelectionChanged) onSelectionChanged();
}

void CQXTreeView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTreeView::currentChanged(current, previous);
    if (!current.isValid()) return;
    if (keyboard_) {
        pending_ = true;
        pendingItem_ = CExchangeItemRef(model_->ItemAt(current));
        keyTimer_->Stop();
        return;
    }
    pending_ = false;
    pendingItem_.Release();
    keyTimer_->Stop();
    Activate(current);
}

void CQXTreeView::keyPressEvent(QKeyEvent* event) {
    keyboard_ = true;
    QTreeView::keyPressEvent(event);
    keyboard_ = false;
}

void CQXTreeView::keyReleaseEvent(QKeyEvent* event) {
    QTreeView::keyReleaseEvent(event);
    if (!pending_ || !IsArrowKey(event->key()) || event->isAutoRepeat()) return;
    keyTimer_->Start(kKeyboardActivationMs, [this] {
        if (!pending_) return;
        pending_ = false;
        const CExchangeItemRef item = std::move(pendingItem_);
        const QModelIndex index = model_->IndexOf(item.Get());
        if (index.isValid()) Activate(index);
    });
}

void CQXTreeView::mousePressEvent(QMouseEvent* event) {
    keyboard_ = false;
    rightDrag_.Press(*event);
    QTreeView::mousePressEvent(event);
    // A press on the row already current still ends a pending walk there.
    if (pending_ && indexAt(event->position().toPoint()) == currentIndex()) {
        pending_ = false;
        keyTimer_->Stop();
        Activate(currentIndex());
    }
}

void CQXTreeView::HoverExpandLater(const QModelIndex& index) {
    if (!hoverTimer_) hoverTimer_ = XchMakeOneShot();
    const QPersistentModelIndex target(index);
    hoverTimer_->Start(kHoverExpandMs, [this, target] {
        if (target.isValid() && model_->hasChildren(target)) expand(target);
        viewport()->update();
    });
}

void CQXTreeView::focusInEvent(QFocusEvent* event) {
    QTreeView::focusInEvent(event);
    if (document_) document_->SetFocusedTracker(&selection_);
}

void CQXTreeView::OnExpanded(const QModelIndex& index) {
    const CExchangeItemRef item(model_->ItemAt(index));
    if (item) item->Reload();
}

void CQXTreeView::OnCollapsed(const QModelIndex& index) {
    // The selection never stays hidden inside a closed folder.
    for (QModelIndex up = currentIndex().parent(); up.isValid(); up = up.parent())
        if (up == index) {
            setCurrentIndex(index);
            return;
        }
}

void CQXTreeView::CollapseTarget(const QModelIndex& target) {
    for (QModelIndex up = currentIndex().parent(); up.isValid(); up = up.parent())
        if (up == target) {
            setCurrentIndex(target);
            break;
        }
    collapse(target);
}

XchCommandState CQXTreeView::OpenState() const {
    XchCommandState state;
    const QModelIndex target = currentIndex();
    CExchangeItem* item = model_->ItemAt(target);
    state.hasText = true;
    state.text = target.isValid() && isExpanded(target) ? "C&ollapse" : "&Expand";
    state.enabled = item && item->CanOpen();
    return state;
}

void CQXTreeView::OpenTarget() {
    const QModelIndex target = currentIndex();
    if (!target.isValid()) return;
    if (isExpanded(target))
        CollapseTarget(target);
    else
        expand(target);
}

void CQXTreeView::RunCommand(int id) {
    if (id == kXchCmdOpen) {
        OpenTarget();
        return;
    }
    if (document_) document_->Commands().Run(id);
}

bool CQXTreeView::ShowContextMenu(const QModelIndex& index, const QPoint& globalPosition) {
    const CExchangeItemRef item(model_->ItemAt(index));
    if (!item) return false;
    XchMenu resource;
    if (!item->LoadContextMenu(resource)) return false;
    const XchMenuEntries entries = XchPruneTreeMenu(XchContextMenu(resource.ResourceId()), item->GetKind());
    if (entries.empty()) return false;
    // The menu's item is the target of its commands while it is open.
    setCurrentIndex(index);
    CSelectionOverride menuSelection(document_, selection_, item);
    QMenu menu(this);
    XchFillMenu(menu, entries);
    XchUpdateMenu(menu, [this](int id) {
        if (id == kXchCmdOpen) return OpenState();
        return document_ ? document_->Commands().State(id) : XchDisabledCommand();
    });
    const int chosen = trackMenu ? trackMenu(menu, globalPosition) : XchTrackMenu(menu, globalPosition);
    if (chosen) RunCommand(chosen);
    return true;
}

void CQXTreeView::mouseReleaseEvent(QMouseEvent* event) {
    QTreeView::mouseReleaseEvent(event);
    if (rightDrag_.Release(*event)) {
        QContextMenuEvent menu(QContextMenuEvent::Mouse, event->position().toPoint(),
                               event->globalPosition().toPoint(), event->modifiers());
        contextMenuEvent(&menu);
    }
}

void CQXTreeView::contextMenuEvent(QContextMenuEvent* event) {
    if (rightDrag_.DeferMenu(*event)) return;
    if (event->reason() == QContextMenuEvent::Keyboard) {
        QModelIndex index = currentIndex();
        if (!index.isValid()) index = model_->index(0, 0);
        const QRect row = visualRect(index);
        ShowContextMenu(index, viewport()->mapToGlobal(row.topLeft() + QPoint(5, 5)));
        return;
    }
    // Empty space has no menu.
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid()) ShowContextMenu(index, event->globalPos());
}

void CQXTreeView::startDrag(Qt::DropActions) {
    const bool rightButton = rightDrag_.TakeDrag();
    const CExchangeItemRef item(model_->ItemAt(currentIndex()));
    if (!document_ || !item || !item->CanDrag()) return;
    auto list = std::make_shared<CTransferList>();
    if (item->CanCopy() || item->CanDrag() || item->CanMove()) list->Add(item);
    if (dragStarter) dragStarter(document_, list, this, rightButton);
    else XchStartDrag(document_, list, this, rightButton);
}

void CQXTreeView::dragEnterEvent(QDragEnterEvent* event) {
    viewport()->update();
    if (drops_) drops_->Enter(event);
}

void CQXTreeView::dragMoveEvent(QDragMoveEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!drops_ || !drops_->HasList()) {
        event->ignore();
        return;
    }
    // The pointer resting on one folder opens it; moving on restarts the wait.
    if (index.isValid() && index != hovered_) {
        hovered_ = index;
        HoverExpandLater(index);
    }
    drops_->Move(event, CExchangeItemRef(model_->ItemAt(index)));
}

void CQXTreeView::dragLeaveEvent(QDragLeaveEvent*) {
    if (hoverTimer_) hoverTimer_->Stop();
    hovered_ = QPersistentModelIndex();
    if (drops_) drops_->Leave();
    viewport()->update();
}

void CQXTreeView::dropEvent(QDropEvent* event) {
    if (hoverTimer_) hoverTimer_->Stop();
    hovered_ = QPersistentModelIndex();
    const CExchangeItemRef target(model_->ItemAt(indexAt(event->position().toPoint())));
    if (drops_) drops_->Drop(event, target);
}

// ---- Active Document tree ----

ActiveDocumentCQXTreeView::ActiveDocumentCQXTreeView(CQExchangeDocument* document, CExchangeItemRef root,
                                                     QWidget* parent)
    // Files show in trees only while such a tree exists, from its first rows on.
    : CQXTreeView(document, (XchGlobals().fileHiding = 0, root), parent, true), listeners_(this) {
    setWindowTitle(QStringLiteral("Active Document"));
    listeners_.Subscribe(root, kXchEventTicked, &ActiveDocumentCQXTreeView::OnTicked);
    listeners_.Subscribe(root, kXchEventUnticked, &ActiveDocumentCQXTreeView::OnUnticked);
    if (document) listeners_.Subscribe(document->GetTallimorsRoot(), kXchEventConnected,
                                       &ActiveDocumentCQXTreeView::OnConnected);
}

ActiveDocumentCQXTreeView::~ActiveDocumentCQXTreeView() {
    XchGlobals().fileHiding = 1;
}

void ActiveDocumentCQXTreeView::OnTicked(CExchangeItemRef item) {
    // A ticked folder stands for what lies below it.
    ticked_.RemoveInside(item);
    ticked_.Add(item);
}

void ActiveDocumentCQXTreeView::OnUnticked(CExchangeItemRef item) {
    ticked_.Remove(item);
}

void ActiveDocumentCQXTreeView::OnConnected(CExchangeItemRef handheld) {
    if (ticked_.IsEmpty()) return;
    AnswerScope answers(1);
    ticked_.SetMode(kXchTransferCopy);
    ticked_.PasteInto(nullptr, handheld);
    handheld->Disconnect();
}

}  // namespace tl
