// The host's process-wide state, in one place with one reset.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "documents/exported_data_services.h"
#include "documents/flash_store.h"
#include "documents/ini_file.h"
#include "documents/settings_store.h"

namespace tl {

struct HostBootContext;
class CFloatingMenuFrame;
class CHandheldRunMode;
class CHostFrame;
class CHostRunMode;
class CPopupKeypadFrame;
class CQTallimorDocument;
class CZoomLcdFrame;
class HostNotebookPort;
class HostUi;
class LegacyRegistry;

// A settings file as start-up holds it: read once, written once if changed.
struct HostHeldSettingFile {
    HostIniFile ini;
    bool changed = false;
};

struct HostState {
    // The store of the running virtual handheld.
    std::unique_ptr<CFlashStore> flashStore;
    // The settings store's folders, fixed once the program has started.
    std::string settingsFolder;
    std::string iniFolder;
    LegacyRegistry* registry = nullptr;  // null: the empty registry
    int importFlag = -1;                 // -1 until read from the registry
    // While start-up holds the settings writes: the files it read or
    // changed, by path.
    bool holdSettingWrites = false;
    std::map<std::string, HostHeldSettingFile> heldSettingFiles;
    // The user's documents folder, under which the default home folder goes.
    std::string documentsFolder;
    std::string homeFolder;  // empty until first set
    CQTallimorDocument* document = nullptr;
    HostUi* ui = nullptr;  // the dialogs and message boxes of the program
    // Reads and imports exported-data files; filled by the Exchange library.
    HostExportedDataServices exportedData;
    // What the notebook application tells of its windows; null until it is there.
    HostNotebookPort* notebook = nullptr;
    // The handheld's LCD size in handheld pixels; only HostSetLcdSize changes it.
    std::int32_t lcdWidth = 160;
    std::int32_t lcdHeight = 240;
    bool midnightMode = false;        // through HostMidnightMode()
    CHostFrame* mainFrame = nullptr;  // the application's main window
    // The satellite windows of the frames; null while there is none.
    CZoomLcdFrame* zoomLcdFrame = nullptr;
    CPopupKeypadFrame* popupKeypad = nullptr;
    CFloatingMenuFrame* floatingMenu = nullptr;
    // The screens' work areas the windows are placed in; empty: the real
    // screens' (tests set others).
    std::vector<HostRect> workAreas;
    // The program's handheld mode, and the maker of the Exchange mode that
    // the Exchange library registers (unset: no Exchange window).
    CHandheldRunMode* handheldMode = nullptr;
    std::function<std::unique_ptr<CHostRunMode>()> exchangeModeMaker;
    // 1 but while the "Transfer and Show" assistant window exists: only then
    // the Exchange trees show the Active Document folder and its alias.
    std::int32_t activeDocumentFlag = 1;
    // The boot of the running handheld while its steps run; null outside.
    HostBootContext* boot = nullptr;
};

HostState& HostGlobals();

// The running handheld's store, made empty on first use and installed then as
// the flash store that the handheld's flash functions reach.
CFlashStore& HostGetFlashStore();

// While set, the calculator window (skin, keys and LCD) and the zoomed LCD
// window are drawn inverted.
bool HostMidnightMode();
void HostSetMidnightMode(bool on);

// The active-document flag of the state above.
std::int32_t HostActiveDocumentFlag();
void HostSetActiveDocumentFlag(std::int32_t flag);

// Deletes the store with its folders and image.
void HostResetState();

}  // namespace tl
