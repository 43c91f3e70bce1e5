// Message boxes on screen: the handler the windows install for the core's message requests.
#pragma once

#include "platform/MessageBox.h"

class QWidget;

namespace sq {

// Shows `request` as a modal box over the active window, buttons in Italian.
MessageAnswer ShowQtMessageBox(const MessageRequest& request);

// Makes every core message request appear as a real message box.
void InstallQtMessageBoxes();

} // namespace sq
