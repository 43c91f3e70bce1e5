// The window edge of the text model: core texts are Windows-1252 bytes, Qt shows QString.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace sq {

QString ToQString(std::string_view cp1252);
// Characters the code page cannot hold become '?'.
std::string FromQString(const QString& text);

} // namespace sq
