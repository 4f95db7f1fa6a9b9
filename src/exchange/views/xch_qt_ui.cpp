#include "exchange/views/xch_qt_ui.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>

#include "exchange/views/xch_qt_dialogs.h"
#include "exchange/views/xch_qt_window.h"

namespace tl {

namespace {

// Notes the application's quit, which the pump reports; it lets the event go on.
class QuitWatch final : public QObject {
public:
    explicit QuitWatch(QCoreApplication* app) : QObject(app) {
        app->installEventFilter(this);
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { quit = true; });
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Quit) quit = true;
        return QObject::eventFilter(watched, event);
    }
    bool quit = false;
};

// Goes with the application.
QPointer<QuitWatch> theWatch;

}  // namespace

std::unique_ptr<XchDialogView> XchQtUi::CreateDialogView(CMessageDialogBase& dialog, XchWindow* parent) {
    return XchMakeQtDialogView(dialog, XchWidgetOf(parent));
}

int XchQtUi::PumpMessages() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QCoreApplication::closingDown()) return 0;
    // Installed at the first pump, so it sees the quit before filters that take it.
    if (!theWatch) theWatch = new QuitWatch(app);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return theWatch->quit ? 0 : 1;
}

XchQtUi& XchTheQtUi() {
    static XchQtUi ui;
    return ui;
}

void XchRegisterViews() {
    XchSetUi(&XchTheQtUi());
}

void XchResetQtUi() {
    if (theWatch) theWatch->quit = false;
}

}  // namespace tl
