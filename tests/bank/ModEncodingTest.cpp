/*
 * Tests for the field encoding used by bank files. EncodeField packs each three bytes into a group
 * of five symbols of five bits each, first symbol lowest, and can add dashes. DecodeField undoes
 * it, skipping dashes, letter case and a short last group, and raises BankError on a bad symbol or
 * a group of 2^24 or more. EncodeBankFile and DecodeBankText apply this to whole files, line by
 * line. The randomised test compares DecodeField with the one-symbol-at-a-time reader below.
 */
#include "bank/ModEncoding.h"

#include "TempFolder.h"
#include "bank/BankError.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace sq {
namespace {

// The stored size is five symbols per started group of three. For example "ab" has size 2, (2+2)/3
// = 1 group, 5 symbols, and it decodes padded with a space to "ab ".
TEST(EncodeField, roundTripsEveryTextPaddedToThreeCharacters) {
    const struct {
        std::string_view text;
        std::string_view decoded;
    } cases[] = {
        {"", ""},
        {"a", "a  "},
        {"ab", "ab "},
        {"abc", "abc"},
        {"Qual \xE8 la citt\xE0?", "Qual \xE8 la citt\xE0?  "},
        {"\x80\x85\x93\x94\xFF\x01", "\x80\x85\x93\x94\xFF\x01"},
    };
    for (const auto& c : cases) {
        const std::string stored = EncodeField(c.text, false);
        EXPECT_EQ((c.text.size() + 2) / 3 * 5, stored.size()) << c.text;
        EXPECT_EQ(std::string(c.decoded), DecodeField(stored)) << c.text;
    }
}

// The 256 × 4 triples put every byte value at every position of a group, so every symbol the
// encoder can emit shows up.
TEST(EncodeField, usesExactlyTheThirtyTwoSymbolsAndNeverAFullStop) {
    std::string all;
    for (int code = 0; code < 256; ++code) {
        for (int other : {0, 85, 170, 255}) {
            all += {static_cast<char>(code), static_cast<char>(other),
                    static_cast<char>(code ^ other)};
        }
    }
    const std::string stored = EncodeField(all, false);
    const std::set<char> used(stored.begin(), stored.end());
    EXPECT_EQ(std::set<char>({'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'K', 'L',
                              'M', 'N', 'P', 'Q', 'R', 'S', 'T', 'U', 'W', 'X', 'Y',
                              'Z', '1', '2', '3', '4', '5', '6', '7', '8', '9'}),
              used);
    // The fifth symbol of a group carries the top bits of a 24-bit value: always below 16.
    EXPECT_EQ(all, DecodeField(stored));
}

// Each variant must decode to the same text as the plain form. plain + plain.substr(0,4) and
// dashed + "-OO.J" end in four symbols once dashes are dropped, so they are ignored even when they
// hold symbols outside the table.
TEST(DecodeField, ignoresDashesLetterCaseAndAShortLastGroup) {
    const std::string plain = EncodeField("domanda di prova", false);
    const std::string dashed = EncodeField("domanda di prova", true);
    ASSERT_NE(std::string::npos, dashed.find('-'));
    std::string lower = plain;
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const std::string expected = DecodeField(plain);
    // A trailing group of fewer than five symbols counts for nothing, whatever it holds: a
    // hand-edited line may end in a blank, a tab or a CR.
    for (const std::string& stored :
         {dashed, lower, plain + plain.substr(0, 4), plain + " ", plain + "\t", plain + "\r",
          plain + " \r", dashed + "-OO.J", plain + "-J-.-", plain + "\xE8"}) {
        EXPECT_EQ(expected, DecodeField(stored)) << stored;
    }
    // Empty or blank-only input has no full group, so it decodes to nothing rather than raising.
    EXPECT_EQ("", DecodeField(""));
    EXPECT_EQ("", DecodeField("  \t\r"));
}

TEST(DecodeField, raisesOnASymbolOutsideTheTableOrAGroupTooLarge) {
    // Blanks are forgiven only in a short tail. In "AAAA AAAAA" the space falls inside the first
    // group, and "AAAAA     " ends in a full group of five spaces, so both raise.
    for (std::string_view bad : {"OOOOO", "AAAA.", "AAAAJ", "AAAA AAAAA", "AAAAA     "}) {
        EXPECT_THROW(DecodeField(bad), BankError) << bad;
    }
    // Five equal symbols of a high value: the fifth carries 16 or more.
    std::string stored = EncodeField("\xFF\xFF\xFF", false);
    // The first four symbols of 0xFFFFFF are worth 31 each. Using stored[0] as the fifth puts 31
    // << 20 = 0x1F00000 into the group, which is above 2^24.
    EXPECT_THROW(DecodeField(stored.substr(0, 4) + stored[0]), BankError);
}

// Stored values read one symbol at a time, as the format is defined: the decoded text, or the
// fault that the first bad symbol or group raises.
std::string SymbolBySymbol(std::string_view stored) {
    // Encoding {0, 0, v} leaves v in the group's low five bits, so its first symbol is v's symbol.
    // The lower-case form is mapped too, matching DecodeField's case rule.
    std::map<char, unsigned long> values;
    for (unsigned long v = 0; v < 32; ++v) {
        const char symbol = EncodeField(std::string{'\0', '\0', static_cast<char>(v)}, false)[0];
        values[symbol] = v;
        values[static_cast<char>(std::tolower(static_cast<unsigned char>(symbol)))] = v;
    }
    std::string symbols;
    for (const char c : stored) {
        if (c != '-') {
            symbols += c;
        }
    }
    std::string out;
    // Only full groups are read, so a tail of one to four symbols is dropped unchecked.
    for (std::size_t g = 0; g + 5 <= symbols.size(); g += 5) {
        unsigned long n = 0;
        for (std::size_t k = 0; k < 5; ++k) {
            const auto it = values.find(symbols[g + k]);
            if (it == values.end()) {
                // These messages must match BankError::what() word for word, because the caller
                // compares strings.
                return std::string("Carattere non valido nel campo codificato: '") +
                       symbols[g + k] + "'";
            }
            n |= it->second << (5 * k);
        }
        if (n >= (1ul << 24)) {
            return "Gruppo non valido nel campo codificato";
        }
        // Bytes come out high first: n >> 16, then n >> 8, then n.
        out += {static_cast<char>(n >> 16), static_cast<char>(n >> 8), static_cast<char>(n)};
    }
    return out;
}

// Values of every shape a bank file may hold, good and bad: dashes anywhere, lower case, a
// symbol outside the table, a group too large, a short last group.
TEST(DecodeField, readsWhatReadingSymbolBySymbolReadsAndRaisesAtTheSameFault) {
    const std::string high = EncodeField("\xFF\xFF\xFF", false); // symbols worth 31
    std::uint64_t seed = 4242;
    // A fixed seed and a fixed congruential step make every run edit the same texts, so a failure
    // repeats.
    auto next = [&seed](std::uint64_t below) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::size_t>((seed >> 33) % below);
    };
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        for (std::size_t i = next(40); i > 0; --i) {
            text += static_cast<char>(next(256));
        }
        std::string stored = EncodeField(text, next(2) == 0);
        for (std::size_t edits = next(4); edits > 0 && !stored.empty(); --edits) {
            const std::size_t at = next(stored.size());
            // The edits add a dash, lower a letter, put in a symbol from outside the table or a
            // blank, put in a symbol worth 31 (which can push the fifth symbol over 15), or cut
            // the value short.
            switch (next(5)) {
            case 0:
                stored.insert(at, "-");
                break;
            case 1:
                stored[at] =
                    static_cast<char>(std::tolower(static_cast<unsigned char>(stored[at])));
                break;
            case 2:
                stored[at] = ".JoV \xE8"[next(6)];
                break;
            case 3:
                stored[at] = high[0];
                break;
            default:
                stored.resize(at);
                break;
            }
        }
        std::string decoded;
        try {
            decoded = DecodeField(stored);
        } catch (const BankError& e) {
            decoded = e.what();
        }
        ASSERT_EQ(SymbolBySymbol(stored), decoded) << stored;
    }
}

// Only the values of question fields (QD, R1, IM, HI here) are encoded. Other keys and a line
// without a colon are copied as they are, and every line ends in CRLF, including one that already
// ended in "\r\n".
TEST(EncodeBankFile, scramblesQuestionFieldsAndCopiesTheRest) {
    test::TempFolder dir;
    const auto source = dir.Write("plain.txt", "AM:Storia\nNR:4\nQI:1,1,1,2\nQD:Chi?\nR1:io\r\n"
                                               "Rx\nIM:dom1.gif\nHI:perch\xE9\nXX:resta\n");
    ASSERT_TRUE(EncodeBankFile(source, dir / "bank.dat"));
    const std::string expected =
        "AM:Storia\r\nNR:4\r\nQI:1,1,1,2\r\nQD:" + EncodeField("Chi?", false) +
        "\r\nR1:" + EncodeField("io", false) + "\r\nRx\r\nIM:" + EncodeField("dom1.gif", false) +
        "\r\nHI:" + EncodeField("perch\xE9", false) + "\r\nXX:resta\r\n";
    EXPECT_EQ(expected, dir.Read("bank.dat"));
}

TEST(EncodeBankFile, aMissingSourceLeavesTheTargetAlone) {
    test::TempFolder dir;
    dir.Write("bank.dat", "good");
    std::string error;
    // Failing to read the source gives false and an error text, and bank.dat stays as it was.
    EXPECT_FALSE(EncodeBankFile(dir / "missing.txt", dir / "bank.dat", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ("good", dir.Read("bank.dat"));
}

TEST(DecodeBankText, givesBackThePlainBankThatEncodesToTheSameFile) {
    test::TempFolder dir;
    // Texts that end in spaces of their own keep them as far as the groups need.
    const std::string plain = test::ReadFixture("bank-plain.txt") + "QD:fine  \r\nR1:a \r\n";
    dir.Write("plain.txt", plain);
    ASSERT_TRUE(EncodeBankFile(dir / "plain.txt", dir / "bank.dat"));
    std::vector<DecodeFault> faults;
    const std::string decoded = DecodeBankText(dir.Read("bank.dat"), faults);
    EXPECT_TRUE(faults.empty());
    dir.Write("decoded.txt", decoded);
    ASSERT_TRUE(EncodeBankFile(dir / "decoded.txt", dir / "again.dat"));
    // Encoding the decoded text again must give the same bytes. Only the fixture prefix is
    // compared as text, because "R1:a " comes back padded as "a  ".
    EXPECT_EQ(dir.Read("bank.dat"), dir.Read("again.dat"));
    EXPECT_EQ(test::ReadFixture("bank-plain.txt"),
              decoded.substr(0, test::ReadFixture("bank-plain.txt").size()));
}

TEST(DecodeBankText, reportsAValueThatDoesNotDecodeWithItsLine) {
    std::vector<DecodeFault> faults;
    const std::string decoded = DecodeBankText("AM:x\r\nQD:OOOOO\r\n", faults);
    ASSERT_EQ(1u, faults.size());
    EXPECT_EQ(2, faults[0].line);
    EXPECT_EQ("AM:x\r\nQD:OOOOO\r\n", decoded);
}

} // namespace
} // namespace sq
