/*
 * Shows core message requests as Qt message boxes. The request's icon, button set and default
 * answer are mapped to Qt's, and title and text are converted from Windows-1252 bytes. The box
 * runs modally over the active window, and the button pressed is mapped back to a MessageAnswer.
 * InstallQtMessageBoxes registers this function as the core's message handler.
 */
#include "platform/qt/QtMessageBox.h"

#include "platform/qt/QtText.h"

#include <QApplication>
#include <QMessageBox>

namespace sq {

namespace {

QMessageBox::Icon IconOf(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    // MessageIcon::None, and any value the switch does not list, gives a box without an icon.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton ButtonOf(MessageAnswer answer) {
    switch (answer) {
    case MessageAnswer::Yes:
        return QMessageBox::Yes;
    case MessageAnswer::No:
        return QMessageBox::No;
    case MessageAnswer::Cancel:
        return QMessageBox::Cancel;
    case MessageAnswer::Ok:
        break;
    }
    // MessageAnswer::Ok, and any value the switch does not list, selects the Ok button as default.
    return QMessageBox::Ok;
}

} // namespace

MessageAnswer ShowQtMessageBox(const MessageRequest& request) {
    // The box starts with no buttons; the switch below adds exactly the set the request names.
    QMessageBox box(IconOf(request.icon), ToQString(request.title), ToQString(request.text),
                    QMessageBox::NoButton, QApplication::activeWindow());
    switch (request.buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MessageButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    }
    box.setDefaultButton(ButtonOf(request.defaultAnswer));
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    // Ok and every other result code come back as MessageAnswer::Ok.
    default:
        return MessageAnswer::Ok;
    }
}

void InstallQtMessageBoxes() {
    SetMessageHandler(ShowQtMessageBox);
}

} // namespace sq
