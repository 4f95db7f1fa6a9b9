#include "host/qt/host_menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <map>

#include "host/qt/host_accelerators.h"
#include "host/qt/host_applications_menu.h"
#include "host/qt/host_frame.h"

namespace tl {

namespace {

constexpr unsigned kC = 1u << 0;  // 135
constexpr unsigned kM = 1u << 1;  // 141
constexpr unsigned kZ = 1u << 2;  // 173
constexpr unsigned kR = 1u << 3;  // 249
constexpr unsigned kAll = kC | kM | kZ | kR;
constexpr unsigned kFrames = kC | kM | kR;

// Grouped as File, Edit, View, Palettes, Applications and Help.
constexpr HostMenuItem kItems[] = {
    {"&File", 32841, "&New...", kFrames},
    {"&File", 32842, "&Open...", kFrames},
    {"&File", 32843, "&Save", kFrames},
    {"&File", 32844, "S&ave As...", kFrames},
    {"&File", 0, "", kFrames},
    {"&File", 32870, "&Import Bitmap...", kFrames},
    {"&File", 32771, "&Exchange Window", kFrames},
    {"&File", 0, "", kFrames},
    {"&File", 32834, "&Reset", kFrames},
    {"&File", 33071, "&Change Home Folder...", kFrames},
    {"&File", 0, "", kFrames},
    {"&File", 57607, "&Print", kAll},
    {"&File", 0, "", kFrames},
    {"&File", 57616, "Recent File", kFrames},
    {"&File", 57617, "Recent File", kFrames},
    {"&File", 57618, "Recent File", kFrames},
    {"&File", 57619, "Recent File", kFrames},
    {"&File", 0, "", kFrames},
    {"&File", 57665, "E&xit", kFrames},
    {"&Edit", 32832, "Paste &Special", kFrames},
    {"&Edit/&Copy Special/&Notefolio", 33022, "x&1", kFrames},
    {"&Edit/&Copy Special/&Notefolio", 33023, "x&2", kFrames},
    {"&Edit/&Copy Special/&MathML", 33025, "&Content", kFrames},
    {"&Edit/&Copy Special/&MathML", 33026, "&Presentation", kFrames},
    {"&Edit/&Copy Special/&MathML", 33027, "C&ombined", kFrames},
    {"&Edit/&Copy Special", 33034, "&Unicode", kFrames},
    {"&Edit", 33031, "&Export MathML...", kFrames},
    {"&Edit", 0, "", kFrames},
    {"&Edit", 32868, "C&apture Current Panel", kAll},
    {"&Edit", 32821, "C&apture Screen", kC},
    {"&Edit", 32831, "&Capture Screen", kM | kZ | kR},
    {"&Edit", 0, "", kFrames},
    {"&Edit", 33057, "&Transfer and Show", kFrames},
    {"&View", 32825, "x&1", kAll},
    {"&View", 32826, "x&2", kAll},
    {"&View", 32827, "x&3", kAll},
    {"&View", 32828, "x&4", kAll},
    {"&View", 0, "", kAll},
    {"&View", 32829, "&Always on top", kAll},
    {"&View", 32830, "&Minimize", kAll},
    {"&View", 0, "", kFrames},
    {"&View", 32823, "&LCD Window", kC},
    {"&View", 33105, "Mi&dnight Mode", kC},
    {"&View", 32865, "&Resizable Mode", kFrames},
    {"&View", 33020, "&Keyboard\tCtrl-K", kM | kR},
    {"&View", 32889, "Side &Pane", kM | kR},
    {"&Palettes", 32884, "2D Math", kFrames},
    {"&Palettes", 33068, "2D Math ADV", kFrames},
    {"&Palettes", 32885, "Math", kFrames},
    {"&Palettes", 32886, "Symbols", kFrames},
    {"&Palettes", 32887, "International Characters", kFrames},
    {"&Palettes", 32893, "General Math", kFrames},
    {"&Palettes", 32895, "Variables", kFrames},
    {"&Applications", 32916, "Applications", kFrames},
    {"&Help", 32869, "&Search Tallimor Manual", kFrames},
    {"&Help", 33075, "Search Tallimor Ma&nager Manual", kFrames},
    {"&Help", 33097, "&License Agreement", kFrames},
    {"&Help", 0, "", kFrames},
    {"&Help", 57664, "&About Tallimor Manager...", kFrames},
};

unsigned BitOf(int menuId) {
    switch (menuId) {
        case kMenuCalculator:
            return kC;
        case kMenuMain:
            return kM;
        case kMenuZoomLcd:
            return kZ;
        case kMenuResizable:
            return kR;
        default:
            return 0;
    }
}

// Asks the frame about every item each time the menu opens.
void UpdateOnShow(QMenu* menu, HostCommandTarget* frame) {
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, frame] {
        for (QAction* action : menu->actions()) {
            if (action->isSeparator() || action->menu()) continue;
            HostCommandUi ui;
            frame->UpdateCommand(action->data().toUInt(), ui);
            action->setEnabled(ui.handled && ui.enabled);
            action->setCheckable(ui.checkable);
            action->setChecked(ui.checked);
            action->setVisible(ui.visible);
            if (!ui.text.isEmpty()) action->setText(ui.text);
        }
    });
}

// Adds the items under submenus made on the way; top-level groups go to make.
template <class MakeTop>
void Fill(int menuId, HostCommandTarget* frame, MakeTop makeTop) {
    const unsigned bit = BitOf(menuId);
    std::map<QString, QMenu*> menus;
    const auto menuAt = [&](const QString& path) {
        QMenu*& menu = menus[path];
        if (menu) return menu;
        const qsizetype slash = path.lastIndexOf('/');
        if (slash < 0) {
            menu = makeTop(path);
        } else {
            QMenu* parent = menus.count(path.left(slash)) ? menus[path.left(slash)] : nullptr;
            menu = parent ? parent->addMenu(path.mid(slash + 1)) : nullptr;
        }
        // The applications are listed anew before their items are asked about.
        if (path == QLatin1String("&Applications"))
            QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, frame] { HostRebuildAppsMenu(menu, frame); });
        UpdateOnShow(menu, frame);
        return menu;
    };
    for (const HostMenuItem& item : kItems) {
        if (!(item.menus & bit)) continue;
        const QString path = QString::fromUtf8(item.path);
        // Make the parents first, in order.
        for (qsizetype at = path.indexOf('/'); at >= 0; at = path.indexOf('/', at + 1))
            menuAt(path.left(at));
        QMenu* menu = menuAt(path);
        if (item.id == 0) {
            if (!menu->isEmpty() && !menu->actions().back()->isSeparator()) menu->addSeparator();
            continue;
        }
        QString text = QString::fromUtf8(item.text);
        // The key that reaches the same command shows beside the item.
        if (const QString key = HostAcceleratorText(item.id); !key.isEmpty() && !text.contains('\t'))
            text += '\t' + key;
        QAction* action = menu->addAction(text);
        action->setData(item.id);
        action->setEnabled(false);
        QObject::connect(action, &QAction::triggered, menu,
                         [frame, id = item.id] { frame->OnCommand(id); });
    }
}

}  // namespace

std::vector<HostMenuItem> HostMenuItems(int menuId) {
    std::vector<HostMenuItem> out;
    for (const HostMenuItem& item : kItems)
        if (item.menus & BitOf(menuId)) out.push_back(item);
    return out;
}

QMenu* HostBuildPopupMenu(int menuId, HostCommandTarget* frame, QWidget* parent) {
    auto* popup = new QMenu(parent);
    Fill(menuId, frame, [popup](const QString& title) { return popup->addMenu(title); });
    return popup;
}

void HostFillMenuBar(QMenuBar* bar, int menuId, HostCommandTarget* frame) {
    Fill(menuId, frame, [bar](const QString& title) { return bar->addMenu(title); });
}

}  // namespace tl
