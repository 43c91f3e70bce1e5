// A growable string builder: the value lives at the front of a buffer padded with blanks, and
// the buffer grows by BufferSize characters whenever an append does not fit, so that building a
// long text from many small pieces does not copy it again at every piece.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sq {

class NTString {
public:
    std::string Value() const { return buffer_.substr(0, length_); }
    void SetValue(std::string_view value);
    long Length() const { return static_cast<long>(length_); }
    long BufferSize() const { return bufferSize_; }
    // A step below one character would never make room; it counts as one.
    void SetBufferSize(long size) { bufferSize_ = size < 1 ? 1 : size; }
    // The characters held, in use or not: always a whole number of growth steps.
    std::size_t Capacity() const { return buffer_.size(); }

    void Append(std::string_view s);
    void AppendLine(std::string_view s); // followed by CR LF
    void Prepend(std::string_view s);
    std::string FromLeft(long n) const;
    std::string FromRight(long n) const;
    // The character at 1-based pos, or an empty string outside 1..Length.
    std::string CharacterAt(long pos) const;
    void UpperCase();
    void LowerCase();

private:
    void MakeRoom(std::size_t extra);

    std::string buffer_;
    std::size_t length_ = 0;
    long bufferSize_ = 10000;
};

} // namespace sq
