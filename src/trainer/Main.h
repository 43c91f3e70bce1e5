// The trainer's start: the shared services, the themes, the edition constants, and the one
// check that can stop it, a missing bank file.
#pragma once

#include <functional>

namespace sq {

// True when the edition's bank file lies in the program folder.
bool DataFileExists();

// What the program's arguments ask of the start, given by the layers above the shell.
struct StartHooks {
    // Run once the edition constants are set: may choose another bank and title.
    std::function<void()> chooseBank;
    // Opens a first window of its own instead of the setup window; null for the setup window.
    std::function<void()> firstWindow;
};

// Shows the setup window (or the hooks' first window) and returns true; or, without the bank
// file for the setup window, tells the user and returns false with no window open.
bool Main(const StartHooks& hooks = {});

} // namespace sq
