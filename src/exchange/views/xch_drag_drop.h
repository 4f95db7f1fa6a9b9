// Drag and drop of Exchange items on Qt: the data a drag carries (the
// dragged transfer list, which only this program's own data object can
// hand over, and files for the desktop made on demand), the start of a
// drag, and what the trees and lists do while a drag is over them.
#pragma once

#include <QMimeData>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "exchange/xch_transfer_job.h"

class QContextMenuEvent;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMouseEvent;
class QWidget;

namespace tl {

class CQExchangeDocument;

inline constexpr char kXchPackageFormat[] = "CQX.Package.Format";

class XchMimeData final : public QMimeData {
public:
    XchMimeData(CQExchangeDocument* document, std::shared_ptr<CTransferList> list,
                bool rightButton);
    ~XchMimeData() override;

    const std::shared_ptr<CTransferList>& List() const { return list_; }
    bool RightButton() const { return rightButton_; }
    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;
    // The drag ended; moved: the drop reported a move. Sources whose own
    // files the desktop took are deleted; the files made for it go.
    void EndDrag(bool moved);
    // The temporary folder of the desktop files (empty until made).
    QString ExportFolder() const { return dir_ ? dir_->path() : QString(); }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    CQExchangeDocument* document_;
    std::shared_ptr<CTransferList> list_;
    bool rightButton_;
    mutable std::unique_ptr<QTemporaryDir> dir_;
    mutable std::unique_ptr<CDesktopExport> export_;
};

// The list of a drag that this program started; none for any other data,
// whatever formats it claims.
std::shared_ptr<CTransferList> XchDraggedList(const QMimeData* data);

// Runs a drag of the list from the widget until it ends; the action the
// drop reported.
Qt::DropAction XchStartDrag(CQExchangeDocument* document, std::shared_ptr<CTransferList> list,
                            QWidget* source, bool rightButton);

// How a view starts its drags (tests record them instead).
using XchDragStarter = std::function<Qt::DropAction(CQExchangeDocument*, std::shared_ptr<CTransferList>,
                                                    QWidget*, bool rightButton)>;

// The right button both drags and opens the context menu. Where the menu
// would come on the press, it waits for the release instead, so that moving
// away with the button held can still start a drag.
class XchRightButtonDrag {
public:
    void Press(const QMouseEvent& event);
    // True when the menu asked for now waits for the release.
    bool DeferMenu(const QContextMenuEvent& event);
    // True when the release of the right button shows a waiting menu now.
    bool Release(const QMouseEvent& event);
    // Whether the drag starting now is a right-button one; no menu waits after it.
    bool TakeDrag();

private:
    bool down_ = false;
    bool menuWaiting_ = false;
};

// Modifier keys and mouse buttons as drag key-state bits.
int XchKeyState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

// What a tree or list does while a drag is over it; the view finds the target.
class XchDropHandler {
public:
    explicit XchDropHandler(CQExchangeDocument* document) : document_(document) {}

    // A list is kept for the drag: the dragged one, or one of the importable
    // dropped files; false (ignored) when there is none.
    bool Enter(QDragEnterEvent* event);
    // Accepts with the effect for the target, or ignores.
    void Move(QDragMoveEvent* event, CExchangeItemRef target);
    // Runs the drop into the target (the menu after a right-button drag).
    void Drop(QDropEvent* event, CExchangeItemRef target);
    void Leave();
    bool HasList() const { return list_ != nullptr; }
    CTransferList* List() const { return list_.get(); }

    // Shows the drop menu; the command chosen. Default: a pop-up at the pointer.
    XchDropMenuTracker trackMenu;

private:
    CQExchangeDocument* document_;
    std::shared_ptr<CTransferList> list_;
    bool rightButton_ = false;
};

}  // namespace tl
