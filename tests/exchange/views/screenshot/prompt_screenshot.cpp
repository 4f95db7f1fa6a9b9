// Shows the overwrite prompt that a copy meets when the destination folder
// holds a variable of the same name, for a name with a two-byte character,
// through the program's own dialog code. Prints "shown" once the prompt is on
// screen (scripts/screenshot-exchange-prompt then takes its picture) and ends
// when the prompt is answered or closed.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "exchange/exchange_document.h"
#include "exchange/items/xch_backend.h"
#include "exchange/views/xch_qt_ui.h"
#include "exchange/xch_messages.h"

namespace {

using namespace tl;

// A folder or variable known only by its name.
class NamedItem final : public CExchangeItem {
public:
    NamedItem(CQExchangeDocument& document, CExchangeItemRef parent, const char* name)
        : CExchangeItem(&document, std::move(parent), name, document.BasicGlyphs()) {
        SetDisplayName(name);
    }
    int GetKind() override { return kXchKindFile; }
    std::string GetPath() override { return GetName(); }
    int GetImage() override { return 6; }
    int LoadContextMenu(XchMenu&) override { return 0; }
    int CanAccept(CExchangeItemRef) override { return 0; }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    XchRegisterViews();
    CQExchangeDocument document;
    const CExchangeItemRef folder(new NamedItem(document, {}, "main"));
    // "θmax": theta is the two-byte character 0xED 0x6E.
    const CExchangeItemRef variable(new NamedItem(document, folder, "\xED\x6Emax"));
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* prompt = QApplication::activeModalWidget();
        if (!prompt || !prompt->isVisible()) return;
        poll.stop();
        std::printf("shown\n");
        std::fflush(stdout);
    });
    poll.start(50);
    const int answer = XchAskVariableCondition(folder, nullptr, variable, kXchConditionExists);
    std::printf("answer %d\n", answer);
    return 0;
}
