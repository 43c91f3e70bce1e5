// What the statistics file's records belong to. The statistics file finds a question by its
// position in the bank, so a bank that changes (a corrected edition, a new import) would hand
// every record to the wrong question. The fingerprint file beside it ("<statistics>.sig")
// remembers, for every code, which question the record was kept for: a hash of the question's
// text and answers in bank order, its official number and its topic.
//
// The text hash is taken on the scrambled symbols with dashes left out and letter case folded,
// which are exactly what decoding ignores: the same bank re-encoded with or without dashes
// keeps its fingerprints.
//
// File layout, little-endian: the 8 bytes "SQSIG001"; the number of questions (32 bits);
// 4 bytes zero; the hash of all entries (64 bits); the hash of the statistics content that
// the file goes with (64 bits, only in a remap in progress, else 0); the time of the remap
// that retired it (64-bit seconds since 1970, only beside a backup, else 0); then one 16-byte
// entry per code: text hash (64 bits), official number (32 bits), topic hash (32 bits).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sq {

class cQuesiti;
class cQuesito;

struct QuestionFingerprint {
    std::uint64_t text = 0; // question text and answers 1 to 5 as stored
    std::int32_t officialNumber = 0;
    std::uint32_t topic = 0; // hash of the topic name, case folded; 0 without topic

    bool operator==(const QuestionFingerprint&) const = default;
};

struct BankSignature {
    std::vector<QuestionFingerprint> questions; // index = code - 1
    std::uint64_t statisticsHash = 0;           // see the layout above
    std::int64_t retiredAt = 0;                 // see the layout above

    // One hash of all entries: two banks with the same questions in the same codes match.
    std::uint64_t BankHash() const;
};

// The fingerprints of a bank's questions in code order. Call it before any answer shuffle:
// the answers count in their bank order.
BankSignature FingerprintBank(const cQuesiti& questions);

// Takes the text hashes of a bank's questions as the loader reads them, while each text's
// bytes are at hand, so that FingerprintBank need not read the whole bank again. The texts of
// a question must come in the order the hash takes them (question text, then answers in
// rising slot, each once); a question whose texts come otherwise is left to FingerprintBank.
// Questions are named by their position in `questions`, which may grow meanwhile.
class LoadTextHasher {
public:
    explicit LoadTextHasher(std::vector<cQuesito>& questions);
    ~LoadTextHasher();
    LoadTextHasher(const LoadTextHasher&) = delete;
    LoadTextHasher& operator=(const LoadTextHasher&) = delete;

    // The question at `position` starts (the one before it ends).
    void Begin(std::size_t position);
    // Its text `field`: 0 the question text, 1 to 5 the answers.
    void Text(int field, std::string_view stored);
    // The last question ends; every hash taken is handed to its question.
    void Finish();

private:
    struct Lanes;
    void EndQuestion();
    void HandOver();

    std::vector<cQuesito>& questions_;
    std::unique_ptr<Lanes> lanes_;
    std::size_t position_ = 0;
    int next_ = 0;      // the next field in order
    bool open_ = false; // a question is being read and still in order
};

// A 64-bit hash of any bytes (the statistics content of a remap in progress).
std::uint64_t HashBytes(std::string_view bytes);

enum class SignatureFault {
    None,
    Missing,    // no such file
    Unreadable, // cannot be opened or read, or not a fingerprint file
    Truncated,  // fewer entries than its header says
    Damaged,    // more bytes than its header says, or entries that do not give its hash
};

// Reads the file; on any fault `signature` is left empty.
SignatureFault ReadSignatureFile(const std::filesystem::path& path, BankSignature& signature);

// Writes it atomically; false with `error` set on failure, the old file then untouched.
bool WriteSignatureFile(const std::filesystem::path& path, const BankSignature& signature,
                        std::string* error = nullptr);

// "<statistics file>.sig".
std::filesystem::path SignatureFileName(const std::filesystem::path& statisticsFile);

} // namespace sq
