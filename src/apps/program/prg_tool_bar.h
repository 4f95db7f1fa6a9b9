// The Program application's tool bars: one picture button per command, put
// on the view's icon panel when the view builds its bars. A button with
// command c arrives at the view as message (c + 8) * 16 + 8.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "os/os_window_command.h"

namespace tl {

class OsAppView;

// The commands of the bars, in order.
inline constexpr std::initializer_list<std::uint16_t> kPrgLoaderTools = {3001, 3007, 3008, 3006,
                                                                        3002, 3003, 3005};
inline constexpr std::initializer_list<std::uint16_t> kPrgEditorTools = {3845, 3007, 3008, 3009, 1026, 1027,
                                                                        1028, 3015, 3016, 3002, OsSettingsCommand::kMemoryUsage};
// The output and text windows' one button: the Variable Manager.
inline constexpr std::initializer_list<std::uint16_t> kPrgVarManagerTool = {OsSettingsCommand::kMemoryUsage};

// Appends a button for each command to the view's icon panel (nothing
// without one).
void PrgAddToolButtons(OsAppView& view, std::initializer_list<std::uint16_t> commands);

}  // namespace tl
