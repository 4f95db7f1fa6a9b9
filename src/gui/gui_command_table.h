// A window's commands in one constant table: each row names a command once,
// with its menu text, the tool-bar picture it shows, its flags and the member
// function that carries it out. Menus, tool bars, the lists of commands that
// are off in some state and the window's dispatch all read the table, so a
// command is changed in one place.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gui/gui_menu_table.h"

namespace tl {

namespace GuiCommandFlag {
// Off while the window edits a field (its menu item is greyed).
constexpr std::uint16_t kOffWhileEditing = 0x0001;
// Bits from 0x0100 up are the window's own.
}  // namespace GuiCommandFlag

template <typename Window>
struct GuiCommandRow {
    std::uint16_t command;
    const char* text;          // the menu text (used when the message id has none)
    std::int32_t messageId;    // -1: the text is the item's own
    std::uint16_t icon;        // the tool-bar picture's key; 0: not on the tool bar
    std::uint16_t flags;       // GuiCommandFlag bits
    void (Window::*run)();     // none: the window's dispatch has code of its own
};

// The general row, for a window whose commands run elsewhere than in its own
// member functions (Run: any callable pointer type) or whose tool-bar pictures
// are kept as pictures (Icon: null or empty for none). The low byte of the
// flags is the window's own.
template <class Run, class Icon>
struct GuiCommandRowOf {
    std::uint16_t command;
    const char* text;        // the menu text when the message has none
    std::int32_t messageId;  // -1: none
    std::uint16_t flags;     // GuiMenuFlag bits; the window may use the low byte
    Icon icon;
    Run run;

    // The row's menu entry over a submenu (null: none); the low byte of the
    // flags stays out of the entry.
    constexpr GuiMenuEntry Entry(const GuiMenuEntry* submenu = nullptr) const {
        return {text, messageId, command, std::uint16_t(flags & 0xFF00u), submenu};
    }
};

// The row of a window whose commands are carried out by handlers that take
// the window and the command and answer whether they took it, offered on the
// tool bar by group (kGuiNoToolGroup: on no tool button).
inline constexpr std::int8_t kGuiNoToolGroup = -1;

template <class Owner>
struct GuiCommandHandlerRow {
    std::uint16_t command;
    // The menu entry's text and message; a command without a menu entry has
    // no text.
    const char* text;
    std::int32_t messageId;
    // GuiMenuFlag bits of its menu entry.
    std::uint16_t flags;
    std::int8_t toolGroup;
    bool (*run)(Owner& owner, std::uint16_t command);
};

// The row of the command; none when the table has no such row.
template <typename Row, std::size_t N>
constexpr const Row* GuiFindCommand(const Row (&table)[N], int command) {
    for (const Row& row : table)
        if (row.command == command) return &row;
    return nullptr;
}

// The menu item of a command of the table; a command the table lacks does
// not compile where the menu is a constant.
template <typename Row, std::size_t N>
constexpr GuiMenuEntry GuiCommandItem(const Row (&table)[N], std::uint16_t command,
                                      std::uint16_t menuFlags = GuiMenuFlag::kEnabled) {
    const Row* row = GuiFindCommand(table, command);
    if (row == nullptr) throw "command missing from the window's command table";
    return GuiMenuEntry{row->text, row->messageId, row->command, menuFlags, nullptr};
}

// The menu entry of a command with the flags of its row. A constant menu that
// names a command without a row (or without a text) does not compile.
template <class Row, std::size_t N>
constexpr GuiMenuEntry GuiCommandMenuEntry(const Row (&rows)[N], std::uint16_t command) {
    const Row* row = GuiFindCommand(rows, command);
    if (row == nullptr || row->text == nullptr) throw "a menu entry without a command row";
    return GuiMenuEntry{row->text, row->messageId, row->command, row->flags, nullptr};
}

// Runs the command's member function; false when the table has no function
// for it (the caller's own code handles it).
template <typename Window, std::size_t N>
bool GuiRunCommand(const GuiCommandRow<Window> (&table)[N], Window& window, std::uint16_t command) {
    const GuiCommandRow<Window>* row = GuiFindCommand(table, command);
    if (row == nullptr || row->run == nullptr) return false;
    (window.*(row->run))();
    return true;
}

}  // namespace tl
