// The launchers: how each built-in application is built into the
// presentation manager, and the current application number that picks the
// launcher at boot and after each application switch.
#pragma once

#include <cstdint>

namespace tl {

class GuiPresentationManager;

// Builds the application (or, for 0, the icon menu) with its windows and
// adds it to the presentation manager with the focus. 1 when it was added;
// 0 when it could not be built (its main window has no maker yet), and then
// nothing is added.
using OsLauncher = int (*)(GuiPresentationManager* pm);

int OsLaunchIconMenu(GuiPresentationManager* pm);
int OsLaunchMain(GuiPresentationManager* pm);
int OsLaunchNotefolio(GuiPresentationManager* pm);
int OsLaunchStatistics(GuiPresentationManager* pm);
int OsLaunchSpreadsheet(GuiPresentationManager* pm);
int OsLaunchGraphTable(GuiPresentationManager* pm);
int OsLaunch3DGraph(GuiPresentationManager* pm);
int OsLaunchGeometry(GuiPresentationManager* pm);
int OsLaunchConics(GuiPresentationManager* pm);
int OsLaunchDiffEqGraph(GuiPresentationManager* pm);
int OsLaunchNumSolve(GuiPresentationManager* pm);
int OsLaunchSequence(GuiPresentationManager* pm);
int OsLaunchFinancial(GuiPresentationManager* pm);
int OsLaunchPicture(GuiPresentationManager* pm);
int OsLaunchProgram(GuiPresentationManager* pm);
int OsLaunchPresentation(GuiPresentationManager* pm);
int OsLaunchCommunication(GuiPresentationManager* pm);
int OsLaunchSystem(GuiPresentationManager* pm);

// The launcher of application 0 to 17; none for other numbers.
OsLauncher OsLauncherFor(int number);

// Whether the application can be built: the icon menu always, the others
// once their main window (or application object) has a maker.
bool OsApplicationAvailable(int number);

// Stores the number of the application to launch; answers it.
int OsSetCurrentAppNumber(int number);
int OsCurrentAppNumber();

// Launches the current application and hands its launcher to the toolkit,
// which relaunches it on a restart. An application that cannot be built
// leaves the handheld in the icon menu instead of an empty screen.
void OsLaunchApplication(GuiPresentationManager* pm);

}  // namespace tl
