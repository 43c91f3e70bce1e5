#include "bank/BankFingerprint.h"

#include "bank/cQuesiti.h"
#include "platform/Cp1252.h"
#include "platform/TextFile.h"

#include <bit>
#include <cerrno>
#include <cstring>

namespace sq {

namespace {

constexpr char kMagic[8] = {'S', 'Q', 'S', 'I', 'G', '0', '0', '1'};
constexpr std::size_t kHeaderSize = 40;
constexpr std::size_t kEntrySize = 16;

constexpr std::uint64_t kOffset = 0xcbf29ce484222325ULL;
constexpr std::uint64_t kPrime = 0x100000001b3ULL;

inline void Mix(std::uint64_t& h, unsigned char c) {
    h ^= c;
    h *= kPrime;
}

constexpr std::uint64_t kWord = 0x9e3779b97f4a7c15ULL;
constexpr std::uint64_t kLowBits = 0x0101010101010101ULL;

inline std::uint64_t MixWord(std::uint64_t h, std::uint64_t w) {
    h = (h ^ w) * kWord;
    return h ^ (h >> 29);
}

// Eight bytes, or up to eight, the first lowest whatever the machine: fingerprint files move
// between machines with the statistics.
inline std::uint64_t LoadWord(const char* data) {
    std::uint64_t w;
    std::memcpy(&w, data, 8);
    if constexpr (std::endian::native == std::endian::big) {
        w = __builtin_bswap64(w);
    }
    return w;
}

inline std::uint64_t LoadTail(const char* data, std::size_t size) {
    std::uint64_t w = 0;
    for (std::size_t b = 0; b < size; ++b) {
        w |= static_cast<std::uint64_t>(static_cast<unsigned char>(data[b])) << (8 * b);
    }
    return w;
}

// Whether any byte of `w` could be a dash or a lower-case letter: bit 5 set, and bit 6 set or
// bit 4 clear. Symbols (capitals, digits 1 to 9) never are; other bytes may give a false
// alarm, which only costs the slow path.
inline bool MayNeedFolding(std::uint64_t w) {
    return (((w >> 5) & ((w >> 6) | ~(w >> 4))) & kLowBits) != 0;
}

// The hash of a value eight bytes at a time, since it runs over every stored byte of the bank
// at each load. With `check`, false (and `h` untouched) as soon as the value may hold a dash
// or a lower-case letter.
bool MixWords(std::uint64_t& h, const char* data, std::size_t size, bool check) {
    std::uint64_t k = h;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        const std::uint64_t w = LoadWord(data + i);
        if (check && MayNeedFolding(w)) {
            return false;
        }
        k = MixWord(k, w);
    }
    const std::uint64_t tail = LoadTail(data + i, size - i);
    if (check && MayNeedFolding(tail)) {
        return false;
    }
    h = MixWord(k, tail ^ (static_cast<std::uint64_t>(size) << 56));
    return true;
}

// The symbols of a stored value as decoding sees them: dashes skipped, letter case folded.
// Values as the encoder writes them have neither and are hashed as they stand.
void MixStored(std::uint64_t& h, std::string_view stored, std::string& scratch) {
    if (MixWords(h, stored.data(), stored.size(), true)) {
        return;
    }
    scratch.clear();
    for (const char c : stored) {
        if (c == '-') {
            continue;
        }
        scratch.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c);
    }
    MixWords(h, scratch.data(), scratch.size(), false);
}

// The last steps of a 64-bit mixer: nearby inputs end far apart.
std::uint64_t Finish(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}

void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>(v >> (8 * i)));
    }
}

void Put64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
        out.push_back(static_cast<char>(v >> (8 * i)));
    }
}

std::uint32_t Get32(const char* in) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) {
        v = (v << 8) | static_cast<unsigned char>(in[i]);
    }
    return v;
}

std::uint64_t Get64(const char* in) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) {
        v = (v << 8) | static_cast<unsigned char>(in[i]);
    }
    return v;
}

} // namespace

std::uint64_t HashBytes(std::string_view bytes) {
    std::uint64_t h = kOffset;
    for (const char c : bytes) {
        Mix(h, static_cast<unsigned char>(c));
    }
    return Finish(h ^ bytes.size());
}

std::uint64_t BankSignature::BankHash() const {
    std::uint64_t h = kOffset ^ questions.size();
    for (const auto& q : questions) {
        h = Finish(h ^ q.text);
        h = Finish(
            h ^ ((static_cast<std::uint64_t>(static_cast<std::uint32_t>(q.officialNumber)) << 32) |
                 q.topic));
    }
    return h;
}

BankSignature FingerprintBank(const cQuesiti& questions) {
    BankSignature signature;
    signature.questions.reserve(static_cast<std::size_t>(questions.Count()));
    std::string scratch;
    for (const auto& q : questions) {
        QuestionFingerprint print;
        // Each field's length goes into the hash, so text moved from the end of one field to
        // the start of the next changes it.
        std::uint64_t h = kOffset;
        MixStored(h, q->Descrizione, scratch);
        for (int slot = 1; slot <= cQuesito::kMaxRisposte; ++slot) {
            MixStored(h, q->Risposta(slot), scratch);
        }
        print.text = Finish(h);
        print.officialNumber = q->IDGazzetta;
        if (const auto& topic = q->Argomento()) {
            std::uint64_t t = kOffset;
            for (const char c : topic->Descrizione) {
                Mix(t, FoldCaseCp1252(static_cast<unsigned char>(c)));
            }
            // Never 0, which stands for "no topic".
            print.topic = static_cast<std::uint32_t>(Finish(t)) | 1u;
        }
        signature.questions.push_back(print);
    }
    return signature;
}

SignatureFault ReadSignatureFile(const std::filesystem::path& path, BankSignature& signature) {
    signature = {};
    std::error_code ec;
    if (!std::filesystem::exists(path, ec) && !ec) {
        return SignatureFault::Missing;
    }
    std::string bytes;
    if (!std::filesystem::is_regular_file(path, ec) || !ReadWholeFile(path, bytes)) {
        return SignatureFault::Unreadable;
    }
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        return SignatureFault::Unreadable;
    }
    const std::uint32_t count = Get32(bytes.data() + 8);
    const std::uint64_t expected = kHeaderSize + static_cast<std::uint64_t>(count) * kEntrySize;
    if (bytes.size() < expected) {
        return SignatureFault::Truncated;
    }
    if (bytes.size() > expected) {
        return SignatureFault::Damaged;
    }
    BankSignature read;
    read.statisticsHash = Get64(bytes.data() + 24);
    read.retiredAt = static_cast<std::int64_t>(Get64(bytes.data() + 32));
    read.questions.resize(count);
    const char* entry = bytes.data() + kHeaderSize;
    for (auto& q : read.questions) {
        q.text = Get64(entry);
        q.officialNumber = static_cast<std::int32_t>(Get32(entry + 8));
        q.topic = Get32(entry + 12);
        entry += kEntrySize;
    }
    if (read.BankHash() != Get64(bytes.data() + 16)) {
        return SignatureFault::Damaged;
    }
    signature = std::move(read);
    return SignatureFault::None;
}

bool WriteSignatureFile(const std::filesystem::path& path, const BankSignature& signature,
                        std::string* error) {
    if (signature.questions.size() > UINT32_MAX) {
        if (error) {
            *error = std::strerror(EFBIG);
        }
        return false;
    }
    std::string out;
    out.reserve(kHeaderSize + signature.questions.size() * kEntrySize);
    out.append(kMagic, sizeof kMagic);
    Put32(out, static_cast<std::uint32_t>(signature.questions.size()));
    Put32(out, 0);
    Put64(out, signature.BankHash());
    Put64(out, signature.statisticsHash);
    Put64(out, static_cast<std::uint64_t>(signature.retiredAt));
    for (const auto& q : signature.questions) {
        Put64(out, q.text);
        Put32(out, static_cast<std::uint32_t>(q.officialNumber));
        Put32(out, q.topic);
    }
    return WriteFileAtomically(path, out, error);
}

std::filesystem::path SignatureFileName(const std::filesystem::path& statisticsFile) {
    std::filesystem::path sig = statisticsFile;
    sig += ".sig";
    return sig;
}

} // namespace sq
