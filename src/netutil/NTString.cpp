#include "netutil/NTString.h"

#include "platform/Cp1252.h"

#include <algorithm>

namespace sq {

namespace {

unsigned char UpperCp1252(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) {
        return static_cast<unsigned char>(c - 32);
    }
    switch (c) {
    case 0x9A: // s caron
    case 0x9C: // oe
    case 0x9E: // z caron
        return static_cast<unsigned char>(c - 0x10);
    case 0xFF: // y diaeresis
        return 0x9F;
    default:
        return c;
    }
}

} // namespace

void NTString::MakeRoom(std::size_t extra) {
    const std::size_t needed = length_ + extra;
    if (buffer_.size() >= needed) {
        return;
    }
    const auto step = static_cast<std::size_t>(bufferSize_);
    const std::size_t steps = (needed - buffer_.size() + step - 1) / step;
    buffer_.append(steps * step, ' ');
}

void NTString::SetValue(std::string_view value) {
    buffer_.clear();
    length_ = 0;
    Append(value);
}

void NTString::Append(std::string_view s) {
    MakeRoom(s.size());
    buffer_.replace(length_, s.size(), s);
    length_ += s.size();
}

void NTString::AppendLine(std::string_view s) {
    Append(s);
    Append("\r\n");
}

void NTString::Prepend(std::string_view s) {
    MakeRoom(s.size());
    std::copy_backward(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(length_),
                       buffer_.begin() + static_cast<std::ptrdiff_t>(length_ + s.size()));
    std::copy(s.begin(), s.end(), buffer_.begin());
    length_ += s.size();
}

std::string NTString::FromLeft(long n) const {
    if (n <= 0) {
        return {};
    }
    return buffer_.substr(0, std::min(static_cast<std::size_t>(n), length_));
}

std::string NTString::FromRight(long n) const {
    if (n <= 0) {
        return {};
    }
    const std::size_t count = std::min(static_cast<std::size_t>(n), length_);
    return buffer_.substr(length_ - count, count);
}

std::string NTString::CharacterAt(long pos) const {
    if (pos < 1 || static_cast<std::size_t>(pos) > length_) {
        return {};
    }
    return std::string(1, buffer_[static_cast<std::size_t>(pos - 1)]);
}

void NTString::UpperCase() {
    for (char& c : buffer_) {
        c = static_cast<char>(UpperCp1252(static_cast<unsigned char>(c)));
    }
}

void NTString::LowerCase() {
    for (char& c : buffer_) {
        c = static_cast<char>(FoldCaseCp1252(static_cast<unsigned char>(c)));
    }
}

} // namespace sq
