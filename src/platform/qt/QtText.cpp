#include "platform/qt/QtText.h"

#include "platform/Cp1252.h"

#include <array>

namespace sq {

namespace {

// Every byte of the code page stands for one character of the Basic Multilingual Plane.
const std::array<char16_t, 256>& Utf16Table() {
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (unsigned code = 0; code < t.size(); ++code) {
            t[code] = static_cast<char16_t>(Cp1252ToUnicode(static_cast<unsigned char>(code)));
        }
        return t;
    }();
    return table;
}

} // namespace

QString ToQString(std::string_view cp1252) {
    const auto& table = Utf16Table();
    QString out(static_cast<qsizetype>(cp1252.size()), Qt::Uninitialized);
    QChar* to = out.data();
    for (const char c : cp1252) {
        *to++ = QChar(table[static_cast<unsigned char>(c)]);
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
