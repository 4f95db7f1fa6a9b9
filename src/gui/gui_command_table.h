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
// The other bits of the low byte are the window's own; the high byte holds
// GuiMenuFlag bits of the command's menu entry.
}  // namespace GuiCommandFlag

// The row of a window's command table.
//   Run: what carries the command out: a member function of the window, or a
//     function or member function that takes the command (and answers
//     whether it took it); null where the window's dispatch has code of its
//     own for the command.
//   Icon: where the tool bar shows the command: the key of its picture, the
//     picture itself, or the tool button whose choices offer it; empty (0,
//     null, or kGuiNoToolGroup for a group) where it shows nowhere.
template <class Run, class Icon = std::uint16_t>
struct GuiCommandRow {
    std::uint16_t command;
    const char* text;        // the menu text when the message has none; null: no menu entry
    std::int32_t messageId;  // -1: the text is the entry's own
    std::uint16_t flags;     // GuiCommandFlag and GuiMenuFlag bits
    Icon tool;
    Run run;

    // The row's menu entry over a submenu (null: none); the low byte of the
    // flags stays out of the entry.
    constexpr GuiMenuEntry Entry(const GuiMenuEntry* submenu = nullptr) const {
        return {text, messageId, command, std::uint16_t(flags & 0xFF00u), submenu};
    }
};

// The tool group of a command on no tool button.
inline constexpr std::int8_t kGuiNoToolGroup = -1;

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
    return row->Entry();
}

// Runs the command's member function; false when the table has no function
// for it (the caller's own code handles it).
template <typename Window, class Icon, std::size_t N>
bool GuiRunCommand(const GuiCommandRow<void (Window::*)(), Icon> (&table)[N], Window& window,
                   std::uint16_t command) {
    const GuiCommandRow<void (Window::*)(), Icon>* row = GuiFindCommand(table, command);
    if (row == nullptr || row->run == nullptr) return false;
    (window.*(row->run))();
    return true;
}

}  // namespace tl
