/*
 * Builds deterministic synthetic bank files. A seeded SplitMix64 generator drives word, markup,
 * gap and number pickers, and those feed sentence and field builders. Generate walks topics and
 * questions in a fixed order and hands each line to a sink as a tag, a value and a flag saying
 * whether the value is to be scrambled. Build collects the lines into one string, encoding the
 * flagged values unless plain output is asked for, and ending every line with kLineEnd. The public
 * functions wrap Build and write the result under a name derived from the shape.
 */
#include "BankGenerator.h"

#include "bank/ModEncoding.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace sq::bench {

namespace {

// SplitMix64 with a plain modulo: std's distributions may differ between library versions,
// and the banks must not.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    // Each call adds a fixed increment to the state and mixes the sum, so the sequence depends
    // only on the seed and on how many draws came before. Any change in the number or order of
    // draws anywhere changes every bank that follows it.
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n-1
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }
    // lo .. hi, both included
    int Between(int lo, int hi) {
        // For Between(80, 250) the span is 250 - 80 + 1 = 171, Below gives 0..170, and the result
        // is 80..250.
        return lo + static_cast<int>(Below(static_cast<std::size_t>(hi - lo + 1)));
    }
    // PerMille(50) is true for 50 of the 1000 values of Below(1000), that is 5% of draws.
    bool PerMille(int chance) { return Below(1000) < static_cast<std::size_t>(chance); }

    // N is deduced from the array, so adding a word to a table widens the choice with no other
    // change.
    template <std::size_t N> std::string_view Pick(const std::string_view (&from)[N]) {
        return from[Below(N)];
    }

private:
    std::uint64_t state_;
};

// Windows-1252: a grave or acute accent sits on the last letter of so many Italian words that
// nearly every text carries some.
constexpr std::string_view kSmallWords[] = {
    "il",          "lo",       "la",      "i",      "gli",    "le",      "un",        "una",
    "di",          "a",        "da",      "in",     "con",    "su",      "per",       "tra",
    "fra",         "del",      "della",   "dei",    "delle",  "al",      "alla",      "nel",
    "nella",       "che",      "non",     "e",      "o",      "ma",      "se",        "come",
    "quando",      "dove",     "anche",   "pi\xF9", "gi\xE0", "cos\xEC", "perch\xE9", "poich\xE9",
    "affinch\xE9", "bens\xEC", "per\xF2", "pu\xF2", "\xE8",   "sar\xE0", "avr\xE0",   "far\xE0",
    "dar\xE0",     "ogni",     "tutti",   "alcuni", "nessun", "questo",  "quella",    "loro",
};

constexpr std::string_view kNouns[] = {
    "legge",
    "stato",
    "cittadino",
    "governo",
    "parlamento",
    "costituzione",
    "repubblica",
    "diritto",
    "dovere",
    "libert\xE0",
    "citt\xE0",
    "regione",
    "comune",
    "provincia",
    "tribunale",
    "giudice",
    "sentenza",
    "norma",
    "articolo",
    "comma",
    "decreto",
    "ministro",
    "presidente",
    "senato",
    "camera",
    "popolo",
    "lavoro",
    "salute",
    "scuola",
    "istruzione",
    "famiglia",
    "propriet\xE0",
    "impresa",
    "mercato",
    "prezzo",
    "valore",
    "numero",
    "triangolo",
    "angolo",
    "lato",
    "area",
    "volume",
    "velocit\xE0",
    "tempo",
    "secolo",
    "guerra",
    "pace",
    "trattato",
    "impero",
    "sovrano",
    "papa",
    "chiesa",
    "fiume",
    "montagna",
    "pianura",
    "lago",
    "mare",
    "isola",
    "confine",
    "capitale",
    "lingua",
    "parola",
    "verbo",
    "soggetto",
    "frase",
    "periodo",
    "autore",
    "poeta",
    "romanzo",
    "opera",
    "virt\xF9",
    "unit\xE0",
    "identit\xE0",
    "societ\xE0",
    "universit\xE0",
    "attivit\xE0",
    "qualit\xE0",
    "quantit\xE0",
    "responsabilit\xE0",
    "facolt\xE0",
    "autorit\xE0",
    "maggioranza",
    "minoranza",
    "elezione",
    "voto",
    "partito",
    "sindacato",
    "economia",
    "industria",
    "agricoltura",
    "commercio",
    "energia",
    "ambiente",
    "territorio",
    "popolazione",
};

constexpr std::string_view kOtherWords[] = {
    "stabilisce",   "prevede",        "garantisce", "riconosce",   "tutela",     "promuove",
    "disciplina",   "afferma",        "indica",     "rappresenta", "esercita",   "approvato",
    "promulgata",   "entrata",        "composto",   "eletto",      "nominato",   "italiano",
    "italiana",     "europeo",        "nazionale",  "regionale",   "pubblico",   "privato",
    "fondamentale", "costituzionale", "economico",  "sociale",     "politico",   "storico",
    "geografico",   "grande",         "piccolo",    "primo",       "secondo",    "ultimo",
    "maggiore",     "minore",         "uguale",     "diverso",     "necessario", "possibile",
    "continu\xF2",  "fin\xEC",        "nacque",     "divent\xF2",  "port\xF2",   "ottenne",
};

constexpr std::string_view kTopicNames[] = {
    "Costituzione e cittadinanza",
    "Storia antica",
    "Storia medievale",
    "Storia moderna",
    "Storia contemporanea",
    "Geografia d'Italia",
    "Geografia d'Europa",
    "Lingua italiana",
    "Letteratura",
    "Logica",
    "Aritmetica",
    "Geometria",
    "Scienze della terra",
    "Biologia",
    "Chimica",
    "Fisica",
    "Diritto amministrativo",
    "Diritto penale",
    "Economia politica",
    "Informatica",
    "Lingua inglese",
    "Arte e musica",
    "Educazione civica",
    "Cultura generale",
};

// The draw of 0..99 splits as 42% small words, 35% nouns (42..76) and 23% other words.
std::string_view AnyWord(Rng& rng) {
    const std::size_t r = rng.Below(100);
    if (r < 42) {
        return rng.Pick(kSmallWords);
    }
    if (r < 77) {
        return rng.Pick(kNouns);
    }
    return rng.Pick(kOtherWords);
}

// 30% are years 1800..2024, 10% are decimals with a comma such as "37,4", and 60% are integers
// 1..99.
void AppendNumber(std::string& out, Rng& rng) {
    const std::size_t kind = rng.Below(10);
    if (kind < 3) {
        out += std::to_string(1800 + rng.Below(225)); // a year
    } else if (kind < 4) {
        out += std::to_string(rng.Below(100));
        out += ',';
        out += std::to_string(rng.Below(10));
    } else {
        out += std::to_string(1 + rng.Below(99));
    }
}

// A word, or now and then a piece of markup of the kind real banks use.
void AppendPiece(std::string& out, Rng& rng) {
    // Out of 1000: 20 underlined words, 15 nouns in high-byte quotes, 15 numbers with an entity
    // before or after, 8 guillemet phrases, 2 "&amp;" pairs, 35 bare numbers, and the remaining
    // 905 plain words.
    const std::size_t r = rng.Below(1000);
    if (r < 20) {
        out += "<u>";
        out += AnyWord(rng);
        out += "</u>";
    } else if (r < 35) {
        out += '\x93';
        out += rng.Pick(kNouns);
        out += '\x94';
    } else if (r < 50) {
        static constexpr std::string_view kAfterNumber[] = {
            "&deg;",      "&deg; C",     " &euro;",    "&sup2;",      "&sup3;",
            " &times; 3", " &times; 12", "&middot;10", " &divide; 4", "%"};
        static constexpr std::string_view kBeforeNumber[] = {"&plusmn;",      "&le; ",   "&ge; ",
                                                             "&pi; &times; ", "&euro; ", "&sect; "};
        // One time in three the entity goes before the number, otherwise after.
        if (rng.Below(3) == 0) {
            out += rng.Pick(kBeforeNumber);
            AppendNumber(out, rng);
        } else {
            AppendNumber(out, rng);
            out += rng.Pick(kAfterNumber);
        }
    } else if (r < 58) {
        out += "&laquo;";
        out += rng.Pick(kNouns);
        out += ' ';
        out += rng.Pick(kOtherWords);
        out += "&raquo;";
    } else if (r < 60) {
        out += rng.Pick(kNouns);
        out += " &amp; ";
        out += rng.Pick(kNouns);
    } else if (r < 95) {
        AppendNumber(out, rng);
    } else {
        out += AnyWord(rng);
    }
}

void AppendGap(std::string& out, Rng& rng) {
    // Out of 1000: 15 double spaces, 5 triple spaces, 60 comma-space separators, and 920 single
    // spaces.
    const std::size_t r = rng.Below(1000);
    if (r < 15) {
        out += "  ";
    } else if (r < 20) {
        out += "   ";
    } else if (r < 80) {
        out += ", ";
    } else {
        out += ' ';
    }
}

// Every word in the tables is non-empty, so out[at] is the first letter just appended; subtracting
// 32 uppercases ASCII a..z.
void AppendCapitalized(std::string& out, std::string_view word) {
    const std::size_t at = out.size();
    out += word;
    char& c = out[at];
    if (c >= 'a' && c <= 'z') {
        c = static_cast<char>(c - 32);
    } else if (c == '\xE8') {
        c = '\xC8'; // the capital E grave that opens many Italian sentences
    }
}

// Words up to about `length` more characters (the last word may run over), capital first.
void AppendWords(std::string& out, Rng& rng, std::size_t length, bool capital) {
    // The target is measured from the current size, so `length` counts only the added characters
    // and any prefix already in `out` is not charged. Even a length of 0 still yields one word.
    const std::size_t target = out.size() + length;
    if (capital) {
        AppendCapitalized(out, AnyWord(rng));
    } else {
        out += AnyWord(rng);
    }
    // Stops at the first piece that reaches the target, so the text can exceed it by up to one gap
    // and one piece.
    while (out.size() < target) {
        AppendGap(out, rng);
        AppendPiece(out, rng);
    }
}

// Sentences up to about `length` characters; `breaks` per mille of them start a new line.
std::string Prose(Rng& rng, int length, int breaks) {
    std::string out;
    out.reserve(static_cast<std::size_t>(length) + 32);
    const std::size_t target = static_cast<std::size_t>(length);
    while (out.size() < target) {
        if (!out.empty()) {
            // With breaks = 250, about a quarter of sentence boundaries become "<br>"; the first
            // sentence gets no separator.
            out += rng.PerMille(breaks) ? "<br>" : " ";
        }
        const std::size_t left = target - out.size();
        // Each sentence aims at 40..159 characters, cut down to what is left, so the last one
        // stays short.
        AppendWords(out, rng, std::min<std::size_t>(left, 40 + rng.Below(120)), true);
        // 5% of sentences end in the high byte instead of a full stop.
        out += rng.PerMille(50) ? '\x85' : '.';
    }
    return out;
}

// The length is drawn first, so the draw count does not depend on which kind of opening is used.
std::string QuestionText(Rng& rng, bool passage, bool picture) {
    std::string out;
    const int length = rng.Between(80, 250);
    out.reserve(static_cast<std::size_t>(length) + 32);
    if (passage) {
        out += "Secondo il brano, ";
        // The prefix is 18 characters and is subtracted to keep the whole text near `length`.
        // Since length is at least 80, the subtraction cannot wrap.
        AppendWords(out, rng, static_cast<std::size_t>(length) - 18, false);
    } else if (picture) {
        out += "Osservando la figura, ";
        // This prefix is 22 characters, subtracted for the same reason.
        AppendWords(out, rng, static_cast<std::size_t>(length) - 22, false);
    } else {
        AppendWords(out, rng, static_cast<std::size_t>(length), true);
    }
    out += rng.PerMille(30) ? "\x85?" : "?";
    return out;
}

std::string AnswerText(Rng& rng) {
    std::string out;
    AppendWords(out, rng, static_cast<std::size_t>(rng.Between(8, 76)), true);
    return out;
}

std::string PassageText(Rng& rng) {
    // The article number is 1..139. The passage body is 470..1460 characters with about a quarter
    // of its sentence breaks as "<br>".
    std::string out = "Art. " + std::to_string(1 + rng.Below(139)) + " del testo:<br>&laquo;";
    out += Prose(rng, rng.Between(470, 1460), 250);
    out += "&raquo;";
    return out;
}

template <typename Sink> void Generate(const BankShape& shape, Sink&& line) {
    // Negative counts become 0 questions and a topic count below 1 becomes 1, so the loops and the
    // division below are always defined.
    const int questions = shape.questions < 0 ? 0 : shape.questions;
    const int topics = shape.topics < 1 ? 1 : shape.topics;
    // Each shape gets its own stream, so that a bigger bank is not a smaller one grown.
    Rng rng(shape.seed * 0x2545F4914F6CDD1Dull ^ (static_cast<std::uint64_t>(questions) << 20) ^
            static_cast<std::uint64_t>(topics));

    for (int t = 0; t < topics; ++t) {
        // Names cycle through the 24 entries. For t = 24 the index is 0 and round is 1, giving
        // "Costituzione e cittadinanza - parte 2".
        std::string name(kTopicNames[static_cast<std::size_t>(t) % std::size(kTopicNames)]);
        if (const int round = t / static_cast<int>(std::size(kTopicNames)); round > 0) {
            name += " - parte " + std::to_string(round + 1);
        }
        line("AM:", name, false);
    }

    int official = 0;
    int done = 0;
    for (int t = 0; t < topics; ++t) {
        // The product is taken in long long so that large banks do not overflow int. With 10
        // questions and 3 topics, upTo is 3, 6 and 10, so the topics get 3, 3 and 4 questions.
        // Because done carries over between topics, the counts always sum to questions.
        const int upTo = static_cast<int>(static_cast<long long>(questions) * (t + 1) / topics);
        for (; done < upTo; ++done) {
            // Usually +1, but 5% of the time +2..5, leaving gaps while keeping official numbers
            // strictly rising across the whole bank.
            official += rng.PerMille(50) ? rng.Between(2, 5) : 1;
            const bool first = done == 0;
            // The first question turns on every optional field, so even a one-question bank
            // contains each line kind.
            const bool note = first || rng.PerMille(100);
            const bool passage = first || rng.PerMille(50);
            const bool hint = first || rng.PerMille(300);
            const bool picture = first || rng.PerMille(10);
            // 1% of questions get difficulty 9, the rest 1..3; the correct answer is one of the
            // four slots.
            const int difficulty = rng.PerMille(10) ? 9 : rng.Between(1, 3);
            const int correct = rng.Between(1, 4);

            // The info line is never scrambled; every other line passes true.
            line("QI:",
                 std::to_string(official) + "," + std::to_string(t + 1) + "," +
                     std::to_string(difficulty) + "," + std::to_string(correct),
                 false);
            line("QD:", QuestionText(rng, passage, picture), true);
            if (note) {
                line("NO:", Prose(rng, rng.Between(60, 220), 0), true);
            }
            if (passage) {
                line("LE:", PassageText(rng), true);
            }
            if (hint) {
                line("HI:", Prose(rng, rng.Between(80, 400), 150), true);
            }
            if (picture) {
                line("IM:", "dom" + std::to_string(official) + ".gif", true);
            }
            for (char slot = '1'; slot <= '4'; ++slot) {
                // The array carries its terminating '\0' so that it converts to a string_view of
                // the three tag characters.
                const char tag[] = {'R', slot, ':', '\0'};
                line(tag, AnswerText(rng), true);
            }
        }
    }
}

std::string Build(const BankShape& shape, bool scramble) {
    std::string out;
    // This is only an initial size estimate per question, larger when scrambled, plus room for the
    // topic lines; if it is exceeded the string simply grows.
    out.reserve(static_cast<std::size_t>(shape.questions > 0 ? shape.questions : 0) *
                    (scramble ? 1100 : 700) +
                4096);
    Generate(shape, [&out, scramble](std::string_view tag, std::string_view value, bool scrambled) {
        out += tag;
        // Only values flagged by Generate are encoded, and only when `scramble` is set, so the
        // plain and scrambled banks differ only in those values.
        if (scramble && scrambled) {
            out += EncodeField(value, false);
        } else {
            out += value;
        }
        out += kLineEnd;
    });
    return out;
}

} // namespace

std::string GenerateBank(const BankShape& shape) {
    return Build(shape, true);
}

std::string GenerateBank(int questions, int topics, std::uint64_t seed) {
    return GenerateBank(BankShape{questions, topics, seed});
}

std::string GeneratePlainBank(const BankShape& shape) {
    return Build(shape, false);
}

void WriteBank(const std::filesystem::path& path, const BankShape& shape) {
    std::string error;
    if (!WriteFileAtomically(path, GenerateBank(shape), &error)) {
        throw std::runtime_error("cannot write the bank: " + error);
    }
}

void WriteBank(const std::filesystem::path& path, int questions, int topics, std::uint64_t seed) {
    WriteBank(path, BankShape{questions, topics, seed});
}

// For {10000, 20, 1} the name is "bench-10000q-20t-1.dat".
std::string BankFileName(const BankShape& shape) {
    return "bench-" + std::to_string(shape.questions) + "q-" + std::to_string(shape.topics) + "t-" +
           std::to_string(shape.seed) + ".dat";
}

std::filesystem::path WriteBankInFolder(const std::filesystem::path& folder,
                                        const BankShape& shape) {
    std::filesystem::create_directories(folder);
    auto path = folder / BankFileName(shape);
    // An existing file is kept without comparing its contents, so the generator runs at most once
    // per name in a given folder.
    if (!std::filesystem::exists(path)) {
        WriteBank(path, shape);
    }
    return path;
}

} // namespace sq::bench
