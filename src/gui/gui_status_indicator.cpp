#include "gui/gui_status_indicator.h"

namespace tl {

namespace {

using Rows = std::array<uint8_t, 8>;

constexpr Rows kCap = {0x0, 0x0, 0x3, 0x2, 0x2, 0x3, 0x0, 0x0};
constexpr Rows kBody = {0xFF, 0x80, 0xB6, 0x36, 0x36, 0xB6, 0x80, 0xFF};
constexpr Rows kMiddleIdle = {0xF0, 0x10, 0xD0, 0xD0, 0xD0, 0xD0, 0x10, 0xF0};
constexpr Rows kMiddleBox = {0xF3, 0x12, 0xD2, 0xD2, 0xD2, 0xD2, 0x12, 0xF3};
constexpr Rows kMiddleRun = {0xF2, 0x12, 0xD2, 0xD2, 0xD2, 0xD2, 0x12, 0xF2};
constexpr Rows kSymbolBlank = {0, 0, 0, 0, 0, 0, 0, 0};
constexpr Rows kSymbolBusyFilled = {0xFC, 0x04, 0xF4, 0xF4, 0xF4, 0xF4, 0x04, 0xFC};
constexpr Rows kSymbolBusyEmpty = {0xFC, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0xFC};
constexpr Rows kSymbolPaused = {0xFC, 0x04, 0x64, 0x64, 0x04, 0x64, 0x04, 0xFC};
constexpr Rows kSymbolProgram = {0xC0, 0xF0, 0xFC, 0xFF, 0xFF, 0xFC, 0xF0, 0xC0};
constexpr Rows kSymbolShift = {0x10, 0x38, 0x7C, 0xFE, 0x38, 0x38, 0x38, 0x38};

}  // namespace

std::array<uint32_t, 8> GuiIndicatorRows(const GuiIndicatorBytes& bytes, uint8_t pause) {
    const Rows* middle = &kMiddleIdle;
    const Rows* symbol = &kSymbolBlank;
    if (pause == 1) {
        middle = &kMiddleBox;
        symbol = &kSymbolPaused;
    } else if (bytes.programRun == 1) {
        middle = &kMiddleRun;
        symbol = &kSymbolProgram;
    } else if (bytes.busy != 0) {
        middle = &kMiddleBox;
        symbol = bytes.busy == 1 ? &kSymbolBusyFilled : &kSymbolBusyEmpty;
    } else if (bytes.shift != 0) {
        symbol = &kSymbolShift;
    }
    std::array<uint32_t, 8> rows{};
    for (int i = 0; i < 8; ++i)
        rows[i] = (uint32_t(kCap[i]) << 28) | (uint32_t(kBody[i]) << 20) |
                  (uint32_t((*middle)[i]) << 12) | (uint32_t((*symbol)[i]) << 4);
    return rows;
}

}  // namespace tl
