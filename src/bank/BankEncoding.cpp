#include "bank/BankEncoding.h"

namespace sq {

namespace {

// Length of the well-formed UTF-8 sequence at `at` (2 to 4), or 0 when there is none.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(text[at + k]);
        if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) {
            return 0;
        }
    }
    return length;
}

} // namespace

BankEncoding DetectBankEncoding(std::string_view text) {
    if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
        return BankEncoding::Utf8Bom;
    }
    bool anySequence = false;
    for (std::size_t at = 0; at < text.size();) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = Utf8SequenceAt(text, at);
        if (length == 0) {
            // A Windows-1252 letter such as "\xE0" followed by a space is no UTF-8.
            return BankEncoding::Windows1252;
        }
        anySequence = true;
        at += length;
    }
    return anySequence ? BankEncoding::Utf8 : BankEncoding::Windows1252;
}

const char* BankEncodingName(BankEncoding encoding) {
    switch (encoding) {
    case BankEncoding::Utf8:
        return "UTF-8";
    case BankEncoding::Utf8Bom:
        return "UTF-8 con BOM";
    default:
        return "Windows-1252";
    }
}

} // namespace sq
