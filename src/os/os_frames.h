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

// The settings menu of application 1 to 14 (null for others).
const GuiMenuEntry* OsFrameMenu(int appNumber);

// The command of the signal (a menu entry or button with id N sends signal 8,
// type 136 + 16 N); 0 for other messages.
std::uint16_t OsCommandOf(const GuiMessage& message);

}  // namespace tl
