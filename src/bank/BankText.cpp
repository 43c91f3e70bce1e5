/*
 * Implements the parts of BankText that allocate: a view over bytes the caller keeps, and copy
 * assignment that always makes owned bytes. Assign is the one place new bytes are allocated.
 * Release frees bytes only when owned_ is set, so a view never deletes the bank's buffer.
 */
#include "bank/BankText.h"

#include <cstring>
#include <limits>
#include <ostream>
#include <stdexcept>

namespace sq {

BankText BankText::View(std::string_view bytes) noexcept {
    BankText text;
    text.data_ = bytes.data();
    text.size_ = static_cast<std::uint32_t>(bytes.size());
    return text;
}

BankText& BankText::operator=(const BankText& other) {
    if (this != &other) {
        Assign(other);
    }
    return *this;
}

BankText& BankText::operator=(std::string_view text) {
    Assign(text);
    return *this;
}

void BankText::Assign(std::string_view text) {
    // The 32-bit size cannot hold such a length; it throws before the current bytes are touched.
    if (text.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("testo troppo lungo");
    }
    // The new bytes are copied before the old ones go: `text` may be part of them.
    char* copy = nullptr;
    // An empty text allocates nothing and ends unowned with a null pointer, which data() shows as
    // "".
    if (!text.empty()) {
        copy = new char[text.size()];
        std::memcpy(copy, text.data(), text.size());
    }
    Release();
    data_ = copy;
    size_ = static_cast<std::uint32_t>(text.size());
    owned_ = copy != nullptr;
}

std::ostream& operator<<(std::ostream& out, const BankText& text) {
    return out << std::string_view(text);
}

} // namespace sq
