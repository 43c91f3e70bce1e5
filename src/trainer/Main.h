// The trainer's start: the shared services, the themes, the edition constants, and the one
// check that can stop it, a missing bank file.
#pragma once

namespace sq {

// True when the edition's bank file lies in the program folder.
bool DataFileExists();

// Shows the setup window and returns true; or, without the bank file, tells the user and
// returns false with no window open.
bool Main();

} // namespace sq
