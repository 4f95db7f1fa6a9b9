// The application frames: the application objects of the built-in
// applications, which open the application's windows on command and carry
// its settings menu. One class serves them all, driven by a constant table
// per application.
#pragma once

#include <cstdint>

#include "os/os_application.h"

namespace tl {

class OsFrame : public OsApplication {
public:
    // The frame of application 1 to 14 over the rectangle (icon area left 0).
    OsFrame(const GuiRect& frame, int appNumber);

    uint16_t Message(GuiMessage& message) override;
    const GuiMenuEntry* MenuDescription() override;

    int AppNumber() const { return app_; }

private:
    uint16_t ProgramMessage(GuiMessage& message, uint16_t command, bool& handled);
    uint16_t ProgramKey48(GuiMessage& message);

    int app_;
};

// The Notefolio application's object.
class NfoApplication : public OsFrame {
public:
    explicit NfoApplication(const GuiRect& frame);
};

// Commands of the settings menus that the frames carry out themselves: the
// hand-over to Main, the ending screen and the Program application's windows.
namespace OsFrameCommand {
constexpr uint16_t kHandOver = 1913;
constexpr uint16_t kEndingScreen = 2304;
constexpr uint16_t kLoader = 500;
constexpr uint16_t kEditor = 501;
constexpr uint16_t kOutput = 502;
constexpr uint16_t kTextFile = 503;
constexpr uint16_t kMain = 504;
constexpr uint16_t kEditorCommand = 3001;
}  // namespace OsFrameCommand

// The settings menu of application 1 to 14 (null for others).
const GuiMenuEntry* OsFrameMenu(int appNumber);

// The command of the signal (a menu entry or button with id N sends signal 8,
// type 136 + 16 N); 0 for other messages.
std::uint16_t OsCommandOf(const GuiMessage& message);

}  // namespace tl
