// The graph drawing commands: points, lines and shapes at world coordinates
// and pixels, text, shading and whole graphs in the graph window; graph
// memories, pictures and view-window memories; the table and graph display
// commands; and the window command sender they share.
#pragma once

#include <cstdint>
#include <span>

#include "apps/program/commands/prg_cmd_args.h"

namespace tl {

class OsAppView;

std::span<const PrgCommandEntry> PrgGraphCommands();

// The command message of code c (signal 8 of c) sent to the window; its
// answer.
std::uint16_t PrgSendWindowCommand(OsAppView* window, std::uint16_t code);

}  // namespace tl
