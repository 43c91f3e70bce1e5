// Which window comes next. The trainer lives as long as one of its windows is open: the setup
// window and the test window hand over to each other, and the program ends when the setup
// window is closed by the user. The windows only signal that they are done; the connections
// made here decide what follows, so no window includes another that sits above it.
#pragma once

#include <functional>

class QWidget;

namespace sq {

// A fresh setup window, shown; it restores the preferences.
QWidget* ShowSetupWindow();
// The test window on the current test (g_oQuesiti), shown maximised.
QWidget* ShowTestWindow();

// What ending the program does (quitting the event loop); tests replace it.
void EndProgram();
std::function<void()> SetProgramEndHandler(std::function<void()> handler);

} // namespace sq
