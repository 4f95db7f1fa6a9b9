// Shows the box with which the Rename command refuses a handheld folder's
// new name that the handheld does not take, through the item's own name
// check and the program's dialog code. Prints "shown" once the box is on
// screen (scripts/screenshot-exchange-prompt takes its picture) and ends when
// it is closed.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "exchange/exchange_document.h"
#include "exchange/items/xch_folder_items.h"
#include "exchange/views/xch_qt_ui.h"

namespace {

using namespace tl;

// A storage area whose folder names follow the handheld's rules: at most 8
// characters, and none of the names this picture tries.
class StorageArea final : public CExchangeItem {
public:
    StorageArea(CQExchangeDocument& document)
        : CExchangeItem(&document, {}, "Other Data", document.BasicGlyphs()) {
        SetDisplayName("Other Data");
    }
    int GetKind() override { return kXchKindStorageArea; }
    std::string GetPath() override { return GetName(); }
    int GetImage() override { return 6; }
    int LoadContextMenu(XchMenu&) override { return 0; }
    int CanAccept(CExchangeItemRef) override { return 0; }
    int GetFolderNameLimit() override { return 8; }
    int IsValidFolderName(const std::string&) override { return 0; }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    XchRegisterViews();
    CQExchangeDocument document;
    const CExchangeItemRef area(new StorageArea(document));
    const CExchangeItemRef folder(new CHandheldFolderItem(&document, area, "main", document.BasicGlyphs()));
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible()) return;
        poll.stop();
        std::printf("shown\n");
        std::fflush(stdout);
    });
    poll.start(50);
    // What F2 and OK with "a/b*c" reach.
    std::printf("valid %d\n", folder->ValidateName("a/b*c"));
    return 0;
}
