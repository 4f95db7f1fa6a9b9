#include "host/qt/host_exchange_hooks.h"

#include <QMetaObject>
#include <QObject>
#include <QVBoxLayout>
#include <QWidget>

#include "exchange/exchange_document.h"
#include "exchange/items/xch_events.h"
#include "exchange/items/xch_listener.h"
#include "exchange/items/xch_pc_copy.h"
#include "exchange/views/xch_device_watch.h"
#include "exchange/views/xch_tree_view.h"
#include "exchange/xch_dialogs.h"
#include "exchange/xch_job_scope.h"

namespace tl {

namespace {

HostExchangeHooks& Hooks() {
    // Used only from the user-interface thread; never destroyed, so no
    // static clean-up runs after the libraries' state has gone.
    static HostExchangeHooks* hooks = new HostExchangeHooks;
    return *hooks;
}

// The side pane: the running virtual handheld's tree on an Exchange document
// of its own, which goes with the pane.
class CSidePaneContent final : public QWidget {
public:
    explicit CSidePaneContent(QWidget* parent)
        : QWidget(parent), document_(std::make_unique<CQExchangeDocument>()) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        tree_ = new ActiveDocumentCQXTreeView(document_.get(), document_->ActiveDocumentRoot(), this);
        layout->addWidget(tree_);
        setWindowTitle(tree_->windowTitle());
    }
    // The tree listens to the document: it goes first.
    ~CSidePaneContent() override { delete tree_; }

private:
    std::unique_ptr<CQExchangeDocument> document_;
    ActiveDocumentCQXTreeView* tree_;
};

class CTransferEvent final : public HostTransferEvent {
public:
    explicit CTransferEvent(CExchangeItemRef item) : item_(std::move(item)) {}
    std::string DocumentName() override { return XchFileNameOfHandheldName(item_->DisplayName()); }
    void End() override { item_->Disconnect(); }
    const CExchangeItemRef& Item() const { return item_; }

private:
    CExchangeItemRef item_;
};

// The copy runs as an Exchange job under its progress dialog.
class CCopyJob final : public CProgressDialog {
public:
    CCopyJob(CExchangeItemRef folder, CExchangeItemRef source)
        : folder_(std::move(folder)), source_(std::move(source)) {}
    void DoWork() override {
        CJobScope scope(this);
        if (XchCreateVirtualHandheld(this, *folder_.Get(), source_)) scope.Succeed();
    }

private:
    CExchangeItemRef folder_;
    CExchangeItemRef source_;
};

class CExchangeTransferSession final : public HostTransferSession {
public:
    CExchangeTransferSession() : listeners_(this), watch_(XchMakeDeviceWatch()) {
        if (!watch_) return;
        document_.SetReleaseNotification([this](std::uint32_t n) { watch_->Release(n); });
        // Arrivals are handled once the notification has returned.
        watch_->onArrival = [this](const DeviceWatch::Device& device) {
            QMetaObject::invokeMethod(
                &context_,
                [this, device] { document_.AddRealHandheld(device.handle, device.notification, device.path); },
                Qt::QueuedConnection);
        };
        watch_->onRemoval = [this](std::uint32_t handle) {
            QMetaObject::invokeMethod(
                &context_, [this, handle] { document_.RemoveRealHandheld(handle); }, Qt::QueuedConnection);
        };
        for (const DeviceWatch::Device& device : watch_->Present())
            QMetaObject::invokeMethod(
                &context_,
                [this, device] { document_.AddRealHandheld(device.handle, device.notification, device.path); },
                Qt::QueuedConnection);
    }
    ~CExchangeTransferSession() override {
        listener_.reset();
        document_.SetReleaseNotification({});
        watch_.reset();
    }

    void Listen(Listener listener) override {
        handler_ = std::move(listener);
        listener_ = listeners_.MakeListener(document_.GetTallimorsRoot(), kXchEventConnected,
                                            &CExchangeTransferSession::OnConnected);
    }

    bool OpenFolder(const std::string& folder) override {
        const CExchangeItemRef item = Folder(folder);
        if (!item) return false;
        if (!item->Loaded()) item->Populate();
        return true;
    }

    void DeleteFromFolder(const std::string& folder, const std::string& fileName) override {
        const CExchangeItemRef item = Folder(folder);
        const CExchangeItemRef child = item ? item->FindChild(fileName) : CExchangeItemRef();
        if (!child || !child->Delete()) return;
        child->DetachFromParent();
        item->MarkModified();
    }

    bool CopyIntoFolder(HostTransferEvent& event, const std::string& folder) override {
        const CExchangeItemRef item = Folder(folder);
        auto* transfer = dynamic_cast<CTransferEvent*>(&event);
        if (!item || !transfer) return false;
        CCopyJob job(item, transfer->Item());
        return job.Run() == 1;
    }

private:
    // The folder in the "Computer" tree, searched from its root (the home
    // folder's, which the assistant's document shows alone).
    CExchangeItemRef Folder(const std::string& path) { return document_.FindItemForPath(path); }

    void OnConnected(CExchangeItemRef item) {
        if (!handler_) return;
        CTransferEvent event(std::move(item));
        handler_(event);
    }

    CQExchangeDocument document_;
    CListenerList<CExchangeTransferSession> listeners_;
    std::unique_ptr<CExchangeListener> listener_;
    Listener handler_;
    std::unique_ptr<DeviceWatch> watch_;
    // Queued calls die with the session.
    QObject context_;
};

}  // namespace

HostExchangeHooks& HostExchangeHooksOf() {
    return Hooks();
}

void HostSetExchangeHooks(HostExchangeHooks hooks) {
    Hooks() = std::move(hooks);
}

void HostResetExchangeHooks() {
    Hooks() = HostExchangeHooks();
}

HostExchangeHooks HostExchangeLibraryHooks() {
    HostExchangeHooks hooks;
    hooks.makeSidePane = [](QWidget* parent) -> QWidget* { return new CSidePaneContent(parent); };
    hooks.makeTransferSession = []() -> std::unique_ptr<HostTransferSession> {
        return std::make_unique<CExchangeTransferSession>();
    };
    return hooks;
}

}  // namespace tl
