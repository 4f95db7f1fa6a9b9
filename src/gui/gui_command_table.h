// A window's commands as one constant table: each row names a command, its
// menu text (a message, and the text used when the message has none), its
// tool-bar picture, its flags and the member function that carries it out.
// The window's menus and tool bar are built from the rows and its dispatch
// looks the command up; a row without a function is a command the window
// serves with code of its own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gui/gui_menu_table.h"

namespace tl {

// Run is the window's member function pointer type; Icon whatever the
// window keeps its tool-bar pictures as (null or empty: no picture).
template <class Run, class Icon>
struct GuiCommandRow {
    std::uint16_t command;
    const char* text;        // the menu text when the message has none
    std::int32_t messageId;  // -1: none
    std::uint16_t flags;     // GuiMenuFlag bits; the window may use the low byte
    Icon icon;
    Run run;

    // The row's menu entry over a submenu (null: none); the low byte of the
    // flags is the window's own and stays out of the entry.
    constexpr GuiMenuEntry Entry(const GuiMenuEntry* submenu = nullptr) const {
        return {text, messageId, command, std::uint16_t(flags & 0xFF00u), submenu};
    }
};

// The row of a command, or null.
template <class Row, std::size_t N>
constexpr const Row* GuiFindCommand(const Row (&rows)[N], int command) {
    for (const Row& row : rows)
        if (row.command == command) return &row;
    return nullptr;
}

}  // namespace tl
