// The stored text of a question's field. A loaded bank keeps its file's bytes in one buffer and
// its fields only point into it; a field that is set anew, or copied, holds its own bytes. A
// field can so never outlive what it points into: only the loader makes views, and the bytes
// live as long as the questions that point into them.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace sq {

class BankText {
public:
    BankText() noexcept = default;
    explicit BankText(std::string_view text) { Assign(text); }
    // A view of bytes the caller keeps alive for as long as the text is used.
    static BankText View(std::string_view bytes) noexcept;

    // A copy holds its own bytes: it may outlive the bank the original points into.
    BankText(const BankText& other) { Assign(other); }
    BankText(BankText&& other) noexcept
        : data_(other.data_), size_(other.size_), owned_(other.owned_) {
        other.Forget();
    }
    BankText& operator=(const BankText& other);
    // Inline, as a shuffle moves every answer of the bank.
    BankText& operator=(BankText&& other) noexcept {
        if (this != &other) {
            Release();
            data_ = other.data_;
            size_ = other.size_;
            owned_ = other.owned_;
            other.Forget();
        }
        return *this;
    }
    BankText& operator=(std::string_view text);
    BankText& operator=(const std::string& text) { return *this = std::string_view(text); }
    BankText& operator=(const char* text) { return *this = std::string_view(text); }
    ~BankText() { Release(); }

    const char* data() const noexcept { return data_ ? data_ : ""; }
    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    // Whether the bytes are this text's own rather than the bank's.
    bool Owned() const noexcept { return owned_; }

    operator std::string_view() const noexcept { return {data(), size_}; }
    operator std::string() const { return {data(), size_}; }

    friend bool operator==(const BankText& a, const BankText& b) noexcept {
        return std::string_view(a) == std::string_view(b);
    }
    friend bool operator==(const BankText& a, std::string_view b) noexcept {
        return std::string_view(a) == b;
    }
    friend bool operator==(const BankText& a, const char* b) noexcept {
        return std::string_view(a) == std::string_view(b);
    }
    friend std::string operator+(const BankText& a, const BankText& b) {
        return std::string(a).append(b.data(), b.size());
    }
    friend std::string operator+(std::string a, const BankText& b) {
        return a.append(b.data(), b.size());
    }

private:
    void Assign(std::string_view text);
    void Release() noexcept {
        if (owned_) {
            delete[] data_;
        }
        Forget();
    }
    void Forget() noexcept {
        data_ = nullptr;
        size_ = 0;
        owned_ = false;
    }

    const char* data_ = nullptr;
    std::uint32_t size_ = 0;
    bool owned_ = false;
};

std::ostream& operator<<(std::ostream& out, const BankText& text);

} // namespace sq
