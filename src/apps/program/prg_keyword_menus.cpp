#include "apps/program/prg_keyword_menus.h"

#include <cstring>
#include <memory>
#include <vector>

#include "algebra/text/txt_catalog_table.h"
#include "gui/gui_menu_table.h"
#include "gui/gui_text_ids.h"

namespace tl {

namespace {

// The first command of the keyword items; each item takes the next.
constexpr std::uint16_t kFirstKeywordCommand = 3025;

struct Submenu {
    const char* title;
    std::int32_t messageId;  // -1: the title is the submenu's own text
    std::vector<const char*> items;
};

struct Menu {
    const char* title;
    std::int32_t messageId;
    std::vector<const char*> items;  // items standing in the menu itself
    std::vector<Submenu> submenus;
};

const std::vector<Menu>& KeywordMenus() {
    static const std::vector<Menu> menus = {
        {"Ctrl",
         GuiText::kCtrl,
         {":", "\xEE\x0F"},
         {{"Jump", -1, {"Lbl", "Goto"}},
          {"If", -1, {"If", "Then", "ElseIf", "Else", "IfEnd"}},
          {"For", -1, {"For", "To", "Step", "Next"}},
          {"Do", -1, {"Do", "LpWhile"}},
          {"While", -1, {"While", "WhileEnd"}},
          {"Switch", -1, {"Switch", "Case", "Default", "SwitchEnd"}},
          {"Control", GuiText::kControl, {"Skip", "Return", "Break", "Stop", "Wait", "Pause"}},
          {"Logic", GuiText::kLogic, {"=", "\xEE\x11", "<", ">", "\xEE\x12", "\xEE\x13", "and", "or", "xor", "not"}},
          {"Misc", GuiText::kMisc, {"'", "\"", "Define"}}}},
        {"I/O",
         GuiText::kIO,
         {},
         {{"Input", GuiText::kInput, {"Input", "InputStr", "InputFunc", "GetKey", "GetPen"}},
          {"Output", GuiText::kOutput, {"Print", "Locate", "Message", "PrintNatural"}},
          {"Display", GuiText::kDisplay,
           {"DispText", "DispFTable", "DispSmryTbl", "DispSeqTbl", "DispDfrTbl", "DispQutTbl",
            "DispDQTbl", "DispFibTbl", "DispListEditor", "DispStat"}},
          {"Draw", GuiText::kDraw,
           {"DrawGraph", "DrawShade", "DrawFTGCon", "DrawFTGPlot", "DrawSeqCon", "DrawSeqPlt",
            "DrawSeqEtrCon", "DrawSeqEtrPlt", "DrawConics", "Draw3D", "DrawStat"}},
          {"Sketch", GuiText::kSketch,
           {"Plot", "PlotChg", "PlotOff", "PlotOn", "plotTest", "PxlChg", "PxlOff", "PxlOn", "pxlTest",
            "Distance", "Line", "Circle", "Horizontal", "Vertical", "TangentLine", "NormalLine",
            "Inverse", "Text"}},
          {"Clear", GuiText::kClear, {"Cls", "ClrText", "ClrGraph"}},
          {"Communication", GuiText::kCommunication,
           {"OpenComPort38k", "CloseComPort38k", "Send38k", "Receive38k", "SendVar38k", "GetVar38k"}}}},
        {"Misc",
         GuiText::kMisc,
         {},
         {{"Statistics(1)", GuiText::kStatistics1,
           {"StatGraph", "StatGraphSel", "Scatter", "xyLine", "NPPlot", "Histogram", "MedBox",
            "ModBox", "NDist", "Broken", "LinearR", "MedMed", "QuadR", "CubicR", "QuartR", "LogR",
            "ExpR", "abExpR", "PowerR", "SinR", "LogisticR"}},
          {"Statistics(2)", GuiText::kStatistics2, {"Square", "Cross", "Ldot", "Dot", "DefaultListEditor"}},
          {"Graph&Table(1)", GuiText::kGraphTable1,
           {"GraphType", "GTSelOn", "GTSelOff", "SmryTSelOn", "ViewWindow", "LogP", "CallUndef",
            "ZFactor", "ZAuto", "PTCross", "PTDot", "PTNormal", "PTSquare", "PTBrokenThck", "PTThick",
            "SheetActive", "SheetName", "ClearSheet"}},
          {"Graph&Table(2)", GuiText::kGraphTable2, {"StoGMem", "StoPict", "StoVWin", "RclGMem", "RclPict", "RclVWin"}},
          {"Sequence", 4, {"SeqSelOn", "SeqSelOff", "SeqType"}},
          {"3D Graph", 5, {"SelOn3D", "SheetName3D", "SheetActive3D", "ViewWindow3D", "ClearSheet3D"}},
          {"Variable", GuiText::kVariable,
           {"NewFolder", "DelFolder", "LockFolder", "UnlockFolder", "GetFolder", "SetFolder", "MoveVar",
            "CopyVar", "Rename", "DelVar", "Clear_a_z", "Lock", "Unlock", "GetType", "Local"}},
          {"String", GuiText::kString,
           {"ChrToNum", "ExpToStr", "NumToChr", "NumToStr", "StrJoin", "StrCmp", "StrInv", "StrLeft",
            "StrLen", "StrLwr", "StrMid", "StrRight", "StrRotate", "StrShift", "StrSrc", "strToExp",
            "StrUpr", "#"}},
          {"Setup(1)", GuiText::kSetup1,
           {"On", "Off", "DefaultSetup", nullptr, "SetStandard", "SetDecimal", "SetReal", "SetComplex",
            "SetDegree", "SetRadian", "SetGrad", "SetNormal", "SetFix", "SetSci"}},
          {"Setup(2)", GuiText::kSetup2,
           {"SetDrawCon", "SetDrawPlt", "SetSimulGraph", "SetDispGCon", "SetAxes", "SetBG", "SetCoord",
            "SetDeriv", "SetFunc", "SetGrid", "SetLabel", "SetLeadCursor", "SetTVariable", "TableInput",
            "SetSmryTable", "VWin", "SetSmryTableQD"}},
          {"Setup(3)", GuiText::kSetup3,
           {"SetStatWinAuto", "SetCellWidth", "SetSequence", "StepDisp", "Set\xEC\x78" "disp",
            "SetAxes3D", "Box", "SetCoordOff3D", "SetCoordPol3D", "SetCoordRect3D", "SetLabel3D"}}}},
    };
    return menus;
}

// The Edit menu (display order); 0 a separator. The two submenus stand where
// their titles are.
struct EditItem {
    const char* text;
    std::int32_t messageId;
    std::uint16_t command;
};
constexpr std::uint16_t kModeSubmenu = 1;
constexpr std::uint16_t kSearchSubmenu = 2;
const EditItem kEditItems[] = {
    {"New File", GuiText::kNewFile, PrgEditMenu::kNewFile},
    {"Open File", GuiText::kOpenFile, PrgEditMenu::kOpenFile},
    {"Save File", GuiText::kSaveFile, PrgEditMenu::kSave},
    {"Save As", GuiText::kSaveAs, PrgEditMenu::kSaveAs},
    {"Close File", GuiText::kCloseFile, PrgEditMenu::kCloseFile},
    {nullptr, 0, 0},
    {"Mode Change", GuiText::kModeChange, kModeSubmenu},
    {"Compress", GuiText::kCompress, PrgEditMenu::kCompress},
    {nullptr, 0, 0},
    {"Cut", GuiText::kCut, GuiEditCommand::kCut},
    {"Copy", GuiText::kCopy, GuiEditCommand::kCopy},
    {"Paste", GuiText::kPaste, GuiEditCommand::kPaste},
    {"Select All", GuiText::kSelectAll, PrgEditMenu::kSelectAll},
    {nullptr, 0, 0},
    {"Search", GuiText::kSearch, kSearchSubmenu},
    {nullptr, 0, 0},
    {"Clear All", GuiText::kClearAll, PrgEditMenu::kClearAll},
};
const EditItem kModeItems[] = {
    {"\xEE\x86Normal", GuiText::kKeywordNormal, PrgEditMenu::kModeProgram},
    {"\xEE\x86Text", GuiText::kKeywordText, PrgEditMenu::kModeText},
};
const EditItem kSearchItems[] = {
    {"New Search", GuiText::kNewSearch, PrgEditMenu::kNewSearch},
    {"Search Next", GuiText::kSearchNext, PrgEditMenu::kSearchNext},
    {nullptr, 0, 0},
    {"Jump to Top", GuiText::kJumpToTop, PrgEditMenu::kTop},
    {"Jump to Bottom", GuiText::kJumpToBottom, PrgEditMenu::kBottom},
};

// Every keyword item by command, and the menu tables, built once.
struct Built {
    std::vector<std::string> keywords;  // index = command - first
    std::vector<std::unique_ptr<GuiMenuEntry[]>> tables;
    const GuiMenuEntry* bar = nullptr;
};

constexpr GuiMenuEntry kEnd{nullptr, 0, 0, 0, nullptr};

// A table in reverse display order with its terminator.
const GuiMenuEntry* Table(Built& b, std::vector<GuiMenuEntry> display) {
    auto table = std::make_unique<GuiMenuEntry[]>(display.size() + 1);
    for (std::size_t i = 0; i < display.size(); ++i) table[i] = display[display.size() - 1 - i];
    table[display.size()] = kEnd;
    b.tables.push_back(std::move(table));
    return b.tables.back().get();
}

GuiMenuEntry Item(const char* text, std::int32_t messageId, std::uint16_t command) {
    if (!text) return {"", -1, 0, GuiMenuFlag::kSeparator, nullptr};
    return {text, messageId, command, GuiMenuFlag::kEnabled, nullptr};
}

GuiMenuEntry Keyword(Built& b, const char* text) {
    if (!text) return Item(nullptr, 0, 0);
    const auto command = static_cast<std::uint16_t>(kFirstKeywordCommand + b.keywords.size());
    b.keywords.emplace_back(text);
    return Item(text, -1, command);
}

GuiMenuEntry Sub(const char* title, std::int32_t messageId, const GuiMenuEntry* submenu) {
    return {title, messageId, kGuiMenuDeferredCommand, GuiMenuFlag::kEnabled, submenu};
}

const Built& TheMenus() {
    static const Built built = [] {
        Built b;
        std::vector<GuiMenuEntry> bar;
        std::vector<GuiMenuEntry> mode, search;
        for (const EditItem& e : kModeItems) mode.push_back(Item(e.text, e.messageId, e.command));
        for (const EditItem& e : kSearchItems) search.push_back(Item(e.text, e.messageId, e.command));
        const GuiMenuEntry* modeTable = Table(b, mode);
        const GuiMenuEntry* searchTable = Table(b, search);
        std::vector<GuiMenuEntry> edit;
        for (const EditItem& e : kEditItems) {
            if (e.text && e.command == kModeSubmenu)
                edit.push_back(Sub(e.text, e.messageId, modeTable));
            else if (e.text && e.command == kSearchSubmenu)
                edit.push_back(Sub(e.text, e.messageId, searchTable));
            else
                edit.push_back(Item(e.text, e.messageId, e.command));
        }
        bar.push_back(Sub("Edit", GuiText::kEdit, Table(b, edit)));
        for (const Menu& m : KeywordMenus()) {
            std::vector<GuiMenuEntry> entries;
            for (const char* k : m.items) entries.push_back(Keyword(b, k));
            for (const Submenu& s : m.submenus) {
                std::vector<GuiMenuEntry> items;
                for (const char* k : s.items) items.push_back(Keyword(b, k));
                entries.push_back(Sub(s.title, s.messageId, Table(b, items)));
            }
            bar.push_back(Sub(m.title, m.messageId, Table(b, entries)));
        }
        b.bar = Table(b, bar);
        return b;
    }();
    return built;
}

int CatalogStyle(const std::string& keyword) {
    for (const TxtCatalogEntry& e : kTxtCatalogEntries)
        if (e.text && keyword == e.text) return e.style;
    return kTxtStyleAlone;
}

}  // namespace

const GuiMenuEntry* PrgEditorMenus() {
    return TheMenus().bar;
}

int PrgEditorInsertMenuCommand(std::uint16_t message, std::string* text) {
    if (message < 136 || (message - 136) % 16 != 0) return 0;
    const int command = (message - 136) / 16;
    const Built& b = TheMenus();
    const int index = command - kFirstKeywordCommand;
    if (index < 0 || index >= static_cast<int>(b.keywords.size())) return 0;
    const std::string& keyword = b.keywords[static_cast<std::size_t>(index)];
    switch (CatalogStyle(keyword)) {
        case kTxtStyleParen:
            *text = keyword + "(";
            break;
        case kTxtStyleBlank:
            *text = keyword + " ";
            break;
        case kTxtStyleInfix:
            *text = " " + keyword + " ";
            break;
        default:
            *text = keyword;
            break;
    }
    return 1;
}

}  // namespace tl
