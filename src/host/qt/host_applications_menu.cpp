#include "host/qt/host_applications_menu.h"

#include <QAction>
#include <QMenu>
#include <map>

#include "base/host_bridge.h"
#include "base/mb_char.h"
#include "gui/gui_os_services.h"
#include "host/qt/cp1252_table.h"
#include "host/qt/host_char_map.h"
#include "host/qt/host_frame.h"
#include "host/qt/lcd_view_base.h"
#include "host/qt/tallimor_document.h"
#include "os/os_app_table.h"

namespace tl {

namespace {

struct CaseInsensitiveLess {
    bool operator()(const QString& a, const QString& b) const {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    }
};

QChar Cp1252Char(std::uint8_t byte) {
    const char16_t c = kCp1252ToUnicode[byte];
    return QChar(c != 0 ? c : char16_t(byte));
}

}  // namespace

QString HostAppsMenuText(const char* handheldName) {
    const std::string_view name(handheldName ? handheldName : "");
    QString out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto b = std::uint8_t(name[i]);
        if (GuiIsLeadByte(b) && i + 1 < name.size()) {
            const auto second = std::uint8_t(name[i + 1]);
            const std::optional<std::uint16_t> pc = HostGetCharMap().ToPc(std::uint16_t(b << 8 | second));
            out += Cp1252Char(pc ? std::uint8_t(*pc) : second);
            ++i;
            continue;
        }
        // Doubled, it is shown rather than taken as the mnemonic mark.
        if (b == '&') out += QLatin1Char('&');
        out += Cp1252Char(b);
    }
    return out;
}

std::vector<HostAppsMenuEntry> HostAppsMenuEntries() {
    std::map<QString, int, CaseInsensitiveLess> byName;
    for (int i = 1; i <= OsAppCount(); ++i) {
        char name[kOsAppNameBytes] = {};
        OsAppMenuName(i - 1, name, sizeof name);
        byName[HostAppsMenuText(name)] = i;
    }
    std::vector<HostAppsMenuEntry> entries{{QStringLiteral("Menu"), AppsMenu::kIconMenu}};
    for (const auto& entry : byName)
        entries.push_back({entry.first, AppsMenu::kIconMenu + std::uint32_t(entry.second)});
    return entries;
}

void HostRebuildAppsMenu(QMenu* menu, HostCommandTarget* frame) {
    if (menu == nullptr) return;
    menu->clear();
    const std::vector<HostAppsMenuEntry> entries = HostAppsMenuEntries();
    for (const HostAppsMenuEntry& entry : entries) {
        QAction* action = menu->addAction(entry.text);
        action->setData(entry.id);
        QObject::connect(action, &QAction::triggered, menu, [frame, id = entry.id] {
            if (frame) frame->OnCommand(id);
        });
        if (entry.id == AppsMenu::kIconMenu) menu->addSeparator();
    }
}

bool HostAppsCommand(std::uint32_t id, CHostFrame& frame) {
    if (id < AppsMenu::kIconMenu || id > AppsMenu::kLast) return false;
    if (!HostIsHandheldActive()) return true;
    if (CQTallimorDocument* document = HostGetDocument(); document && document->PostRestartMessage())
        GuiOsSetCurrentAppNumber(int(id - AppsMenu::kIconMenu));
    if (CLcdViewBase* view = frame.ActiveView()) view->setFocus();
    return true;
}

bool HostAppsUpdateCommand(std::uint32_t id, HostCommandUi& ui) {
    if (id != AppsMenu::kPlaceholder && (id < AppsMenu::kIconMenu || id > AppsMenu::kLast)) return false;
    ui.handled = true;
    ui.enabled = true;
    return true;
}

}  // namespace tl
