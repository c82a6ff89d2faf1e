// The main program: the start-up chain, the checks of GraphicsStart, the preferences, the
// desktop background, the desktop's exit routine and the title; then the desktop.

#include "app/program.h"

#include "app/desktop.h"
#include "app/messages.h"
#include "app/quit_dialog.h"
#include "app/shutdown.h"
#include "app/startup.h"
#include "systools/preferences.h"
#include "ui/screen.h"
#include "ui/windows.h"

int ProgramMain() {
  StartUp();
  QuitHandler = &QuitDialog;
  GraphicsStart();
  PrefsLoad();
  DrawDesktopBackground(nullptr);
  ExitHook = &DesktopExitRoutine;
  ProgramTitle = messages::kTitle.data();
  RunDesktop();
}
