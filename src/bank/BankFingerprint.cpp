#include "bank/BankFingerprint.h"

#include "bank/cQuesiti.h"
#include "platform/Cp1252.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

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

inline std::uint64_t Load32(const char* data) {
    std::uint32_t w;
    std::memcpy(&w, data, 4);
    if constexpr (std::endian::native == std::endian::big) {
        w = __builtin_bswap32(w);
    }
    return w;
}

// The last 0 to 7 bytes of a value, in the same order, by overlapping reads within them
// rather than a byte at a time: a byte read twice lands twice in the same place.
inline std::uint64_t LoadTail(const char* data, std::size_t size) {
    if (size >= 4) {
        return Load32(data) | (Load32(data + size - 4) << (8 * (size - 4)));
    }
    if (size == 0) {
        return 0;
    }
    const auto byte = [data](std::size_t b) {
        return static_cast<std::uint64_t>(static_cast<unsigned char>(data[b])) << (8 * b);
    };
    return byte(0) | byte(size / 2) | byte(size - 1);
}

// The bytes of `w` that could be a dash or a lower-case letter (bit 5 set, and bit 6 set or
// bit 4 clear), one bit each; none gives 0. Symbols (capitals, digits 1 to 9) never are; other
// bytes may give a false alarm, which only costs the slow path.
inline std::uint64_t NeedsFolding(std::uint64_t w) {
    return ((w >> 5) & ((w >> 6) | ~(w >> 4))) & kLowBits;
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

namespace {

// A question's text hash is one chain of MixWord over a stream of words: for each of its texts
// in turn (question, answers 1 to 5), the text's full words, then its tail with its length.
// The chain of one question cannot go faster than one multiplication after another, but the
// chains of different questions are independent: the streams of a few questions are laid out
// first and then mixed side by side, which gives the same hashes in a fraction of the time.
class TextStream {
public:
    void Clear() { used_ = 0; }
    const std::uint64_t* Words() const { return words_.data(); }
    std::size_t Size() const { return used_; }

    // Appends one stored text: its symbols as decoding sees them (dashes skipped, letter case
    // folded). Texts as the encoder writes them have neither and are taken as they stand, eight
    // bytes at a time, since this runs over every stored byte of the bank at each load.
    void Append(std::string_view stored, std::string& scratch) {
        if (AppendWords(stored, true) == 0) {
            return;
        }
        scratch.clear();
        for (const char c : stored) {
            if (c == '-') {
                continue;
            }
            scratch.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c);
        }
        AppendWords(scratch, false);
    }

private:
    // Appends the words of `text` and gives the bytes that may need folding (none: 0); with
    // `check`, when there are some, nothing is appended.
    std::uint64_t AppendWords(std::string_view text, bool check) {
        const std::size_t full = text.size() / 8;
        if (used_ + full + 1 > words_.size()) {
            words_.resize(std::max(2 * words_.size(), used_ + full + 1));
        }
        std::uint64_t* out = words_.data() + used_;
        std::uint64_t folding = 0;
        for (std::size_t i = 0; i < full; ++i) {
            const std::uint64_t w = LoadWord(text.data() + 8 * i);
            folding |= NeedsFolding(w);
            out[i] = w;
        }
        const std::uint64_t tail = LoadTail(text.data() + 8 * full, text.size() - 8 * full);
        folding |= NeedsFolding(tail);
        out[full] = tail ^ (static_cast<std::uint64_t>(text.size()) << 56);
        if (!check || folding == 0) {
            used_ += full + 1;
        }
        return folding;
    }

    std::vector<std::uint64_t> words_;
    std::size_t used_ = 0;
};

constexpr std::size_t kLanes = 4;
constexpr int kTextFields = 1 + cQuesito::kMaxRisposte;

// The text hashes of `count` (up to four) complete streams, mixed side by side.
void MixStreams(const std::array<TextStream, kLanes>& streams, std::size_t count,
                std::uint64_t* hashes) {
    std::size_t common = SIZE_MAX;
    for (std::size_t lane = 0; lane < count; ++lane) {
        common = std::min(common, streams[lane].Size());
    }
    std::array<std::uint64_t, kLanes> h;
    h.fill(kOffset);
    if (count == kLanes) {
        const std::uint64_t* w0 = streams[0].Words();
        const std::uint64_t* w1 = streams[1].Words();
        const std::uint64_t* w2 = streams[2].Words();
        const std::uint64_t* w3 = streams[3].Words();
        for (std::size_t i = 0; i < common; ++i) {
            h[0] = MixWord(h[0], w0[i]);
            h[1] = MixWord(h[1], w1[i]);
            h[2] = MixWord(h[2], w2[i]);
            h[3] = MixWord(h[3], w3[i]);
        }
    } else {
        common = 0;
    }
    for (std::size_t lane = 0; lane < count; ++lane) {
        const std::uint64_t* words = streams[lane].Words();
        for (std::size_t i = common; i < streams[lane].Size(); ++i) {
            h[lane] = MixWord(h[lane], words[i]);
        }
        hashes[lane] = Finish(h[lane]);
    }
}

const BankText& TextField(const cQuesito& q, int field) {
    return field == 0 ? q.Descrizione : q.Risposta(field);
}

// Where the texts of a question lie: equal only while every text is the very one the loader
// pointed it to, in the same place. A text set anew holds its own bytes and never matches.
std::uint64_t TextShape(const cQuesito& q) {
    static constexpr std::uint64_t kFieldFactor[kTextFields] = {
        0x9e3779b97f4a7c15ULL, 0xbf58476d1ce4e5b9ULL, 0x94d049bb133111ebULL,
        0xd6e8feb86659fd93ULL, 0xa0761d6478bd642fULL, 0xe7037ed1a0b428dbULL};
    std::uint64_t shape = 0;
    for (int field = 0; field < kTextFields; ++field) {
        const BankText& text = TextField(q, field);
        if (text.Owned()) {
            return 0;
        }
        const auto place = text.empty() ? 0 : reinterpret_cast<std::uintptr_t>(text.data());
        shape += (place + (static_cast<std::uint64_t>(text.size()) << 48)) * kFieldFactor[field];
    }
    return shape | 1u;
}

// Topic names are hashed once per topic, not once per question.
class TopicHashes {
public:
    std::uint32_t Of(const cArgomento& topic) {
        if (&topic == last_) {
            return lastHash_;
        }
        auto [it, added] = hashes_.try_emplace(&topic, 0);
        if (added) {
            std::uint64_t t = kOffset;
            for (const char c : topic.Descrizione) {
                Mix(t, FoldCaseCp1252(static_cast<unsigned char>(c)));
            }
            // Never 0, which stands for "no topic".
            it->second = static_cast<std::uint32_t>(Finish(t)) | 1u;
        }
        last_ = &topic;
        lastHash_ = it->second;
        return lastHash_;
    }

private:
    std::unordered_map<const cArgomento*, std::uint32_t> hashes_;
    const cArgomento* last_ = nullptr;
    std::uint32_t lastHash_ = 0;
};

} // namespace

struct LoadTextHasher::Lanes {
    std::array<TextStream, kLanes> streams;
    std::array<std::size_t, kLanes> positions{};
    std::size_t pending = 0; // complete streams; the next one is being filled
    std::string scratch;
};

LoadTextHasher::LoadTextHasher(std::vector<cQuesito>& questions)
    : questions_(questions), lanes_(std::make_unique<Lanes>()) {}

LoadTextHasher::~LoadTextHasher() = default;

void LoadTextHasher::Begin(std::size_t position) {
    EndQuestion();
    position_ = position;
    next_ = 0;
    open_ = true;
    lanes_->streams[lanes_->pending].Clear();
}

void LoadTextHasher::Text(int field, std::string_view stored) {
    if (!open_) {
        return;
    }
    if (field < next_) {
        open_ = false; // a text given twice, or out of order
        return;
    }
    TextStream& stream = lanes_->streams[lanes_->pending];
    for (; next_ < field; ++next_) {
        stream.Append({}, lanes_->scratch);
    }
    stream.Append(stored, lanes_->scratch);
    ++next_;
}

void LoadTextHasher::EndQuestion() {
    if (!open_) {
        return;
    }
    open_ = false;
    TextStream& stream = lanes_->streams[lanes_->pending];
    for (; next_ < kTextFields; ++next_) {
        stream.Append({}, lanes_->scratch);
    }
    lanes_->positions[lanes_->pending] = position_;
    if (++lanes_->pending == kLanes) {
        HandOver();
    }
}

void LoadTextHasher::Finish() {
    EndQuestion();
    HandOver();
}

void LoadTextHasher::HandOver() {
    std::array<std::uint64_t, kLanes> hashes{};
    MixStreams(lanes_->streams, lanes_->pending, hashes.data());
    for (std::size_t lane = 0; lane < lanes_->pending; ++lane) {
        cQuesito& q = questions_[lanes_->positions[lane]];
        q.SetLoadedTextHash({hashes[lane], TextShape(q)});
    }
    lanes_->pending = 0;
}

BankSignature FingerprintBank(const cQuesiti& questions) {
    BankSignature signature;
    signature.questions.resize(static_cast<std::size_t>(questions.Count()));
    TopicHashes topics;
    // Questions whose texts changed since the load, or were never loaded, are hashed here,
    // four at a time.
    std::array<TextStream, kLanes> streams;
    std::array<std::size_t, kLanes> positions{};
    std::size_t filled = 0;
    std::string scratch;
    auto flush = [&] {
        std::array<std::uint64_t, kLanes> hashes{};
        MixStreams(streams, filled, hashes.data());
        for (std::size_t lane = 0; lane < filled; ++lane) {
            signature.questions[positions[lane]].text = hashes[lane];
        }
        filled = 0;
    };
    std::size_t position = 0;
    for (const auto& q : questions) {
        QuestionFingerprint& print = signature.questions[position];
        print.officialNumber = q->IDGazzetta;
        if (const auto& topic = q->Argomento()) {
            print.topic = topics.Of(*topic);
        }
        const auto& loaded = q->LoadedTextHash();
        if (loaded.shape != 0 && loaded.shape == TextShape(*q)) {
            print.text = loaded.hash;
        } else {
            // Each text's length goes into the hash, so text moved from the end of one text
            // to the start of the next changes it.
            TextStream& stream = streams[filled];
            stream.Clear();
            for (int field = 0; field < kTextFields; ++field) {
                stream.Append(TextField(*q, field), scratch);
            }
            positions[filled] = position;
            if (++filled == kLanes) {
                flush();
            }
        }
        ++position;
    }
    flush();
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
