#include "numbers/sh_cpu.h"

#include <cstring>

#include "numbers/sh_cpu_ops.h"
#include "numbers/sh_memory_map.h"

namespace tl {
namespace {

ShMachine g_machine{};

}  // namespace

ShMachine& ShGetMachine() {
    return g_machine;
}

void ShResetMachine() {
    g_machine = ShMachine{};
}

bool ShLoadCodeImage(const std::uint8_t* bytes, std::size_t size) {
    if (!bytes || size == 0 || size > kShImageSize) return false;
    std::memset(g_machine.image, 0, sizeof g_machine.image);
    std::memcpy(g_machine.image, bytes, size);
    g_machine.imageSize = static_cast<std::uint32_t>(size);
    return true;
}

bool ShImageLoaded() {
    return g_machine.imageSize != 0;
}

std::uint32_t ShMapWindow(ShWindow w, void* record, std::uint32_t size) {
    g_machine.windows[w] = {static_cast<std::uint8_t*>(record),
                            size < kShWindowStride ? size : kShWindowStride};
    return kShWindowBase + static_cast<std::uint32_t>(w) * kShWindowStride;
}

void ShClearWindows() {
    for (ShOperandWindow& w : g_machine.windows) w = {};
}

void ShSetInstructionBudget(std::uint64_t budget) {
    g_machine.budget = budget;
}

std::uint32_t ShRun(std::uint32_t entry) {
    ShMachine& m = g_machine;
    ShCpu& c = m.cpu;
    c.r[15] = kShStackTop;
    c.pc = entry;
    c.stop = 0;
    c.depth = 0;
    c.delaySlots = 0;
    m.fault = ShFault::None;
    std::uint64_t left = m.budget;
    for (;;) {
        // A branch and its delay slot run as one step: the end is checked after both.
        if (c.delaySlots == 0 && (c.stop || c.pc == kShEndPc)) break;
        if (left == 0) {
            ShRaiseFault(m, ShFault::Budget, c.pc);
            break;
        }
        --left;
        std::uint32_t op = ShFetch(m, c.pc);
        if (m.fault != ShFault::None) break;
        c.instr = static_cast<std::uint16_t>(op);
        ShDispatch(m, op);
        if (m.fault != ShFault::None) break;
        if (c.delaySlots != 0 && --c.delaySlots == 0) c.pc = c.pendingTarget;
    }
    m.executed = m.budget - left;
    return c.pc;
}

}  // namespace tl
