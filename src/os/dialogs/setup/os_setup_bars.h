// Setup bars: bottom bars whose fields show the calculation modes (Algebra or
// Assistant, Standard or Decimal, Real or Complex, the angle unit). A tap on a
// field switches its mode at once and tells the application with the Basic
// Format's follow-up code.
#pragma once

#include <cstdint>

#include "gui/gui_bottom_bar.h"
#include "gui/gui_prompt.h"

namespace tl {

namespace OsSetupBarId {
constexpr std::uint16_t kAssistant = 2;
constexpr std::uint16_t kDecimal = 3;
constexpr std::uint16_t kComplex = 4;
constexpr std::uint16_t kAngle = 5;
constexpr std::uint16_t kMark = 10;
}  // namespace OsSetupBarId

// A field that reports a tap: pressed while the pen that went down on its
// text stays inside it; signal 8 when the pen comes up pressed.
class OsSetupBarField : public GuiPrompt {
public:
    static constexpr std::uint16_t kStyle = 8257;
    static constexpr std::uint16_t kPressed = 0x4;

    OsSetupBarField(const GuiRect& rect, const char* text, std::uint16_t id);

    std::uint16_t Message(GuiMessage& message) override;
    void DrawSelf(GuiScreen& screen) override;

    bool IsPressed() const { return (GetStyle() & kPressed) != 0; }
    // Redraws only on a change.
    void SetPressed(bool on);

private:
    GuiRect TextRect() const;
    bool captured_ = false;
};

class OsSetupBar : public GuiBottomBar {
public:
    OsSetupBar() = default;

    std::uint16_t Message(GuiMessage& message) override;
    // An OsSetupBarField right of the rightmost child, 3 pixels after it.
    GuiPrompt* AddField(int width, std::uint16_t id, const char* text) override;
    // The field texts from the current modes.
    virtual void Refresh() = 0;

protected:
    void SetText(std::uint16_t id, const char* text);
    // After a handled tap: 1911 after the loop, the texts again, a redraw.
    void Changed();
    // "Deg", "Rad" or "Gra" for the setup's angle unit.
    static const char* AngleText();
};

class OsCalcSetupBar : public OsSetupBar {
public:
    OsCalcSetupBar();

    std::uint16_t Message(GuiMessage& message) override;
    void Refresh() override;

    // While locked, taps on the Assistant field do nothing.
    void SetLocked(bool on) { locked_ = on ? 1 : 0; }

protected:
    // Field 2 to 5 taps; true when handled.
    bool Tap(std::uint16_t id);

private:
    std::uint8_t locked_ = 0;
};

class OsNumericSetupBar : public OsSetupBar {
public:
    OsNumericSetupBar();

    std::uint16_t Message(GuiMessage& message) override;
    void Refresh() override;
};

class OsDocumentSetupBar : public OsCalcSetupBar {
public:
    OsDocumentSetupBar();

    std::uint16_t Message(GuiMessage& message) override;
    void Refresh() override;
    void SetMark(bool on);
    bool Mark() const { return mark_ != 0; }

private:
    std::uint8_t mark_ = 0;
};

}  // namespace tl
