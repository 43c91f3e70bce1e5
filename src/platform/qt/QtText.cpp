#include "platform/qt/QtText.h"

#include "platform/Cp1252.h"

namespace sq {

QString ToQString(std::string_view cp1252) {
    QString out;
    out.reserve(static_cast<qsizetype>(cp1252.size()));
    for (char c : cp1252) {
        out.append(QChar(static_cast<char16_t>(Cp1252ToUnicode(static_cast<unsigned char>(c)))));
    }
    return out;
}

std::string FromQString(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        unsigned char code = 0;
        if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i; // one character outside the code page, written as two UTF-16 units
            out.push_back('?');
        } else {
            out.push_back(!ch.isSurrogate() && UnicodeToCp1252(ch.unicode(), code)
                              ? static_cast<char>(code)
                              : '?');
        }
    }
    return out;
}

} // namespace sq
