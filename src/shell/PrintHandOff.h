// The trainer does not print: it writes the test to a hand-off file in the temporary folder,
// restarts its setup window, and the fresh window starts the print wizard on that file.
#pragma once

#include "platform/ProcessStarter.h"

#include <filesystem>

namespace sq {

inline constexpr int kMaxQuesitiStampa = 1000;
inline constexpr const char* kWizardProgram = "StampinoVrx";

// "miprint.tmp" in a folder of this user's own (0700) under the user's runtime folder, or
// under the temporary folder when there is none, so that no other user can plant the file
// that the wizard reads.
std::filesystem::path HandOffFolder();
std::filesystem::path HandOffPath();

// Writes the current test to the hand-off file and marks a launch as pending; a test of more
// than 1000 questions, or a private folder that cannot be made, is refused with a message.
// The setup window restarts either way.
void HandOffTest();

// The wizard from the program folder, with one argument: "*" and the hand-off path when the
// answers may be shuffled, else the bare path.
ProcessRequest WizardLaunch();

// When a launch is pending: clears it and starts the wizard. A wizard that cannot be started
// is reported to the user, and nothing stays pending.
void LaunchPendingPrint();

} // namespace sq
