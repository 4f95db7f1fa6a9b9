// The scripted Program run, written once for any driver of pen and keys: the
// headless event script here, the desktop program's LCD view and keypad
// later. Open Program (the driver's own step), choose the program in the
// Loader's name list, type the parameter, EXE, and close the "Done" box.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tl::test {

class PrgRunDriver {
public:
    virtual ~PrgRunDriver() = default;
    // Called from inside a step: a pen tap at a screen point of the
    // handheld, and a key as the keypad sends it (13 is EXE), delivered in
    // the order given before the next step runs.
    virtual void Tap(int x, int y) = 0;
    virtual void Key(std::uint16_t code) = 0;
    // A step that runs once everything before it has been handled.
    virtual void Then(std::function<void()> step) = 0;
};

// Stores the run's programs in main, as the writer stores typed programs:
// "show" (parameter n) clears the output window, prints n*10, "text" and
// {1,2}, and places n+1 at 40,50; "alpha" and "zeta" stand around it in the
// name list.
void PrgStoreRunScriptPrograms();

// Scripts the run; `open` brings up the Program application with its Loader.
void PrgScriptProgramRun(PrgRunDriver& driver, std::function<void()> open,
                         const std::string& program, const std::string& parameter);

}  // namespace tl::test
