/*
 * Moves Windows-1252 text to and from the Qt application clipboard through ToQString and
 * FromQString. Without an application instance, setting does nothing and getting returns an empty
 * string.
 */
#include "netutil/NTClipboard.h"

#include "platform/qt/QtText.h"

#include <QClipboard>
#include <QGuiApplication>

namespace sq {

void NTClipboardSetText(std::string_view text) {
    QClipboard* clipboard = QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr;
    if (clipboard == nullptr) {
        return;
    }
    clipboard->clear();
    clipboard->setText(ToQString(text));
}

std::string NTClipboardGetText() {
    const QClipboard* clipboard =
        QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr;
    return clipboard == nullptr ? std::string() : FromQString(clipboard->text());
}

} // namespace sq
