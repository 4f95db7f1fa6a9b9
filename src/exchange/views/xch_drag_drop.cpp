#include "exchange/views/xch_drag_drop.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QMenu>
#include <QUrl>

#include "exchange/exchange_document.h"

namespace tl {

namespace {

constexpr char kUriList[] = "text/uri-list";

int ShowDropMenu(const std::vector<XchDropMenuEntry>& entries, int defaultCommand) {
    QMenu menu;
    for (const XchDropMenuEntry& entry : entries) {
        if (entry.text.empty()) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString::fromStdString(entry.text));
        action->setData(entry.command);
        if (entry.command == defaultCommand) menu.setDefaultAction(action);
    }
    const QAction* chosen = menu.exec(QCursor::pos());
    return chosen ? chosen->data().toInt() : 0;
}

}  // namespace

XchMimeData::XchMimeData(CQExchangeDocument* document, std::shared_ptr<CTransferList> list,
                         bool rightButton)
    : document_(document), list_(std::move(list)), rightButton_(rightButton) {}

XchMimeData::~XchMimeData() {
    // The exported files go before their folder.
    export_.reset();
}

QStringList XchMimeData::formats() const {
    QStringList formats{QString::fromLatin1(kXchPackageFormat)};
    if (list_ && XchOffersFiles(*list_)) formats << QString::fromLatin1(kUriList);
    return formats;
}

bool XchMimeData::hasFormat(const QString& mimeType) const {
    return formats().contains(mimeType);
}

QVariant XchMimeData::retrieveData(const QString& mimeType, QMetaType) const {
    if (mimeType != QString::fromLatin1(kUriList) || !list_ || !XchOffersFiles(*list_)) return {};
    if (!export_) {
        // A private folder: nothing of anyone else's lies there.
        dir_ = std::make_unique<QTemporaryDir>();
        const std::string folder = dir_->isValid() ? dir_->path().toStdString() : std::string();
        export_ = std::make_unique<CDesktopExport>(document_, *list_, folder);
    }
    QList<QVariant> urls;
    for (const std::string& path : export_->Files())
        urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)));
    return urls;
}

void XchMimeData::EndDrag(bool moved) {
    if (export_) export_->End(moved);
}

std::shared_ptr<CTransferList> XchDraggedList(const QMimeData* data) {
    // The format alone proves nothing: only this program's own object holds a list.
    const auto* own = dynamic_cast<const XchMimeData*>(data);
    return own ? own->List() : nullptr;
}

Qt::DropAction XchStartDrag(CQExchangeDocument* document, std::shared_ptr<CTransferList> list,
                            QWidget* source, bool rightButton) {
    if (!list || list->IsEmpty()) return Qt::IgnoreAction;
    const int allowed = XchAllowedEffects(*list);
    auto* data = new XchMimeData(document, list, rightButton);
    QDrag drag(source);
    drag.setMimeData(data);
    Qt::DropActions actions = Qt::CopyAction | Qt::LinkAction;
    if (allowed & kXchDropMove) actions |= Qt::MoveAction;
    const Qt::DropAction result = drag.exec(actions, Qt::CopyAction);
    data->EndDrag(result == Qt::MoveAction);
    return result;
}

void XchRightButtonDrag::Press(const QMouseEvent& event) {
    down_ = event.button() == Qt::RightButton;
    menuWaiting_ = false;
}

bool XchRightButtonDrag::DeferMenu(const QContextMenuEvent& event) {
    if (event.reason() != QContextMenuEvent::Mouse || !down_) return false;
    menuWaiting_ = true;
    return true;
}

bool XchRightButtonDrag::Release(const QMouseEvent& event) {
    if (event.button() != Qt::RightButton) return false;
    const bool show = menuWaiting_;
    down_ = menuWaiting_ = false;
    return show;
}

bool XchRightButtonDrag::TakeDrag() {
    const bool right = down_;
    down_ = menuWaiting_ = false;
    return right;
}

int XchKeyState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    int keys = 0;
    if (modifiers & Qt::ShiftModifier) keys |= kXchKeyShift;
    if (modifiers & Qt::ControlModifier) keys |= kXchKeyControl;
    if (modifiers & Qt::AltModifier) keys |= kXchKeyAlt;
    if (buttons & Qt::RightButton) keys |= kXchKeyRightButton;
    return keys;
}

bool XchDropHandler::Enter(QDragEnterEvent* event) {
    const QMimeData* data = event->mimeData();
    list_ = XchDraggedList(data);
    rightButton_ = false;
    if (list_) {
        rightButton_ = static_cast<const XchMimeData*>(data)->RightButton();
    } else if (data && data->hasUrls()) {
        std::vector<std::string> paths;
        for (const QUrl& url : data->urls())
            if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
        std::unique_ptr<CTransferList> owned = document_->MakeDropList(paths);
        if (!owned->IsEmpty()) list_ = std::move(owned);
    }
    if (!list_) {
        event->ignore();
        return false;
    }
    event->acceptProposedAction();
    return true;
}

void XchDropHandler::Move(QDragMoveEvent* event, CExchangeItemRef target) {
    if (!list_ || !target || !XchCanPasteInto(target, *list_)) {
        event->ignore();
        return;
    }
    const int effect =
        XchDropEffect(*list_, target, XchKeyState(event->modifiers(), event->buttons())) & 0x7;
    if (!effect) {
        event->ignore();
        return;
    }
    event->setDropAction(static_cast<Qt::DropAction>(effect));
    event->accept();
}

void XchDropHandler::Drop(QDropEvent* event, CExchangeItemRef target) {
    // The view forgets the lists whatever the drop does.
    const std::shared_ptr<CTransferList> list = std::move(list_);
    list_.reset();
    if (!list || !target || !XchCanPasteInto(target, *list)) {
        event->ignore();
        return;
    }
    const int proposed =
        XchDropEffect(*list, target, XchKeyState(event->modifiers(), event->buttons())) & 0x7;
    int done = 0;
    if (rightButton_) {
        int allowed = 0;
        const Qt::DropActions actions = event->possibleActions();
        if (actions & Qt::CopyAction) allowed |= kXchDropCopy;
        if (actions & Qt::MoveAction) allowed |= kXchDropMove;
        if (actions & Qt::LinkAction) allowed |= kXchDropLink;
        done = XchDropMenu(document_, *list, target, proposed, allowed,
                           trackMenu ? trackMenu : ShowDropMenu);
    } else {
        done = XchDropWithEffect(document_, *list, target, proposed);
    }
    if (!done) {
        event->ignore();
        return;
    }
    event->setDropAction(static_cast<Qt::DropAction>(done));
    event->accept();
}

void XchDropHandler::Leave() {
    list_.reset();
    rightButton_ = false;
}

}  // namespace tl
