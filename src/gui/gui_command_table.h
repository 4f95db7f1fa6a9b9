// A window's commands in one constant table: each row names the command's
// message, its menu text, its menu flags, the tool-bar group that offers it
// and the function that carries it out. Menus take their entries from the
// rows, and a window's dispatch looks the command up in them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gui/gui_menu_table.h"

namespace tl {

// The tool-bar group of a command no tool button offers.
inline constexpr std::int8_t kGuiNoToolGroup = -1;

template <class Owner>
struct GuiCommandRow {
    std::uint16_t command;
    // The menu entry's text and message; a command without a menu entry has
    // no text.
    const char* text;
    std::int32_t messageId;
    // GuiMenuFlag bits of its menu entry.
    std::uint16_t flags;
    std::int8_t toolGroup;
    // Carries the command out; answers whether it was taken.
    bool (*run)(Owner& owner, std::uint16_t command);
};

template <class Row, std::size_t N>
constexpr const Row* GuiFindCommand(const Row (&rows)[N], std::uint16_t command) {
    for (const Row& row : rows)
        if (row.command == command) return &row;
    return nullptr;
}

// The menu entry of a command. A constant menu that names a command without
// a row (or without a text) does not compile.
template <class Row, std::size_t N>
constexpr GuiMenuEntry GuiCommandMenuEntry(const Row (&rows)[N], std::uint16_t command) {
    const Row* row = GuiFindCommand(rows, command);
    if (row == nullptr || row->text == nullptr) throw "a menu entry without a command row";
    return GuiMenuEntry{row->text, row->messageId, row->command, row->flags, nullptr};
}

}  // namespace tl
