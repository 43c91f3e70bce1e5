// What the wizard's pages may ask of the frame: the enabled state of its three buttons, the
// move-on action, and the end of the program.
#pragma once

#include <functional>

namespace sq::wizard {

class frmMain;

// The wizard window of this run (null before it opens and after it closes).
extern frmMain* g_oMain;

// Enables or disables back, move-on and exit, in that order.
void SetWizardButtons(bool bBack, bool bNext, bool bExit);
// The same as pressing the move-on button.
void GoNext();

// Ends the program at once, without a question: the window closes and the event loop ends.
void EndWizard();
// Tests: what EndWizard does after closing the window (quitting the event loop by default).
std::function<void()> SetWizardEndHandler(std::function<void()> handler);

} // namespace sq::wizard
