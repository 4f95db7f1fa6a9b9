#include "host/qt/host_accelerators.h"

#include <QKeySequence>

namespace tl {

namespace {

constexpr int kCtrl = 1, kAlt = 2, kShift = 4;

enum class Match : uint8_t { kKey, kPad, kChar };

struct Accel {
    Match match;
    int key;  // a Qt key, or a character
    int mods;
    uint32_t command;
};

constexpr Accel kTable[] = {
    // The numeric pad.
    {Match::kPad, Qt::Key_0, 0, 32797}, {Match::kPad, Qt::Key_1, 0, 32798},
    {Match::kPad, Qt::Key_2, 0, 32799}, {Match::kPad, Qt::Key_3, 0, 32800},
    {Match::kPad, Qt::Key_4, 0, 32801}, {Match::kPad, Qt::Key_5, 0, 32802},
    {Match::kPad, Qt::Key_6, 0, 32803}, {Match::kPad, Qt::Key_7, 0, 32804},
    {Match::kPad, Qt::Key_8, 0, 32805}, {Match::kPad, Qt::Key_9, 0, 32806},
    {Match::kPad, Qt::Key_Period, 0, 32813}, {Match::kPad, Qt::Key_Comma, 0, 32813},
    {Match::kPad, Qt::Key_Slash, 0, 32795}, {Match::kPad, Qt::Key_Asterisk, 0, 32807},
    {Match::kPad, Qt::Key_Minus, 0, 32809}, {Match::kPad, Qt::Key_Plus, 0, 32811},
    {Match::kPad, Qt::Key_Enter, 0, 32815},
    // Keys.
    {Match::kKey, Qt::Key_Return, 0, 32815}, {Match::kKey, Qt::Key_Enter, 0, 32815},
    {Match::kKey, Qt::Key_Backspace, 0, 32788}, {Match::kKey, Qt::Key_Pause, 0, 32789},
    {Match::kKey, Qt::Key_Up, 0, 32783}, {Match::kKey, Qt::Key_Up, kShift, 32783},
    {Match::kKey, Qt::Key_Down, 0, 32784}, {Match::kKey, Qt::Key_Down, kShift, 32784},
    {Match::kKey, Qt::Key_Left, 0, 32785}, {Match::kKey, Qt::Key_Left, kShift, 32785},
    {Match::kKey, Qt::Key_Right, 0, 32786}, {Match::kKey, Qt::Key_Right, kShift, 32786},
    {Match::kKey, Qt::Key_E, kAlt, 32814}, {Match::kKey, Qt::Key_X, kAlt, 32791},
    {Match::kKey, Qt::Key_Y, kAlt, 32792}, {Match::kKey, Qt::Key_Z, kAlt, 32793},
    {Match::kKey, Qt::Key_Minus, kAlt, 33078}, {Match::kKey, Qt::Key_Space, kCtrl, 32782},
    {Match::kKey, Qt::Key_F8, 0, 32821}, {Match::kKey, Qt::Key_R, kCtrl, 32819},
    {Match::kKey, Qt::Key_Delete, 0, 32863}, {Match::kKey, Qt::Key_C, kCtrl, 57634},
    {Match::kKey, Qt::Key_Insert, kCtrl, 57634}, {Match::kKey, Qt::Key_X, kCtrl, 57635},
    {Match::kKey, Qt::Key_Delete, kShift, 57635}, {Match::kKey, Qt::Key_V, kCtrl, 57637},
    {Match::kKey, Qt::Key_Insert, kShift, 57637}, {Match::kKey, Qt::Key_Z, kCtrl, 57643},
    {Match::kKey, Qt::Key_Backspace, kAlt, 57643}, {Match::kKey, Qt::Key_A, kCtrl, 57642},
    {Match::kKey, Qt::Key_B, kCtrl, 33064}, {Match::kKey, Qt::Key_P, kCtrl, 33065},
    {Match::kKey, Qt::Key_I, kCtrl, 33066}, {Match::kKey, Qt::Key_T, kCtrl, 33067},
    {Match::kKey, Qt::Key_PageUp, 0, 33069}, {Match::kKey, Qt::Key_PageDown, 0, 33070},
    {Match::kKey, Qt::Key_D, kAlt, 33079}, {Match::kKey, Qt::Key_I, kAlt, 33080},
    {Match::kKey, Qt::Key_Home, 0, 33085}, {Match::kKey, Qt::Key_End, 0, 33086},
    {Match::kKey, Qt::Key_E, kCtrl, 33087}, {Match::kKey, Qt::Key_6, kCtrl, 33106},
    {Match::kKey, Qt::Key_Up, kAlt, 33106}, {Match::kKey, Qt::Key_Slash, kCtrl, 33107},
    {Match::kKey, Qt::Key_M, kCtrl, 33109}, {Match::kKey, Qt::Key_Period, kCtrl, 33110},
    {Match::kKey, Qt::Key_Comma, kCtrl, 33111}, {Match::kKey, Qt::Key_S, kAlt, 33113},
    {Match::kKey, Qt::Key_D, kCtrl, 33114}, {Match::kKey, Qt::Key_D, kCtrl | kShift, 33115},
    {Match::kKey, Qt::Key_L, kCtrl, 33116}, {Match::kKey, Qt::Key_L, kCtrl | kShift, 33117},
    {Match::kKey, Qt::Key_I, kCtrl | kShift, 33118}, {Match::kKey, Qt::Key_I, kAlt | kShift, 33118},
    {Match::kKey, Qt::Key_Minus, kCtrl, 33119}, {Match::kKey, Qt::Key_S, kAlt | kShift, 33120},
    {Match::kKey, Qt::Key_S, kCtrl | kShift, 33121},
    // Characters.
    {Match::kChar, '^', 0, 32794}, {Match::kChar, ',', 0, 32810}, {Match::kChar, '=', 0, 32790},
    {Match::kChar, '(', 0, 32796}, {Match::kChar, ')', 0, 32808}, {Match::kChar, '-', 0, 33077},
};

int ModsOf(Qt::KeyboardModifiers m) {
    return (m & Qt::ControlModifier ? kCtrl : 0) | (m & Qt::AltModifier ? kAlt : 0) |
           (m & Qt::ShiftModifier ? kShift : 0);
}

}  // namespace

uint32_t HostAcceleratorCommand(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
    const int mods = ModsOf(modifiers);
    const bool pad = modifiers & Qt::KeypadModifier;
    // The pad's own keys first, whatever the modifiers; its cursor keys (with
    // Num Lock off) then match as the plain keys do.
    if (pad)
        for (const Accel& a : kTable)
            if (a.match == Match::kPad && a.key == qtKey) return a.command;
    for (const Accel& a : kTable)
        if (a.match == Match::kKey && a.key == qtKey && a.mods == mods) return a.command;
    if ((mods & (kCtrl | kAlt)) == 0 && text.size() == 1)
        for (const Accel& a : kTable)
            if (a.match == Match::kChar && text[0].unicode() == a.key) return a.command;
    return 0;
}

QString HostAcceleratorText(uint32_t command) {
    for (const Accel& a : kTable) {
        if (a.command != command || a.match != Match::kKey) continue;
        const int mods = (a.mods & kCtrl ? int(Qt::ControlModifier) : 0) | (a.mods & kAlt ? int(Qt::AltModifier) : 0) |
                         (a.mods & kShift ? int(Qt::ShiftModifier) : 0);
        return QKeySequence(a.key | mods).toString(QKeySequence::NativeText);
    }
    return {};
}

}  // namespace tl
