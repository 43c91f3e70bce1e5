#include "netutil/HTML2Text.h"

#include "platform/Cp1252.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace sq {

namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr std::size_t kWrapLength = 2000;      // a line of words is broken here
constexpr std::size_t kCompactRowLimit = 2000; // a row with more cell text is not compact
constexpr std::size_t kEntityLookAhead = 7;    // where the ";" of an entity must stand

bool IsBlankOrControl(unsigned char c) {
    return c <= 32;
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// `tag` begins with `name` (an upper-case ASCII name), ignoring case.
bool BeginsWith(std::string_view tag, std::string_view name) {
    if (tag.size() < name.size()) {
        return false;
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (Upper(tag[i]) != name[i]) {
            return false;
        }
    }
    return true;
}

bool Is(std::string_view tag, std::string_view name) {
    return tag.size() == name.size() && BeginsWith(tag, name);
}

// The tag name alone: the whole tag text, or its start followed by a blank.
bool Names(std::string_view tag, std::string_view name) {
    return BeginsWith(tag, name) && (tag.size() == name.size() || tag[name.size()] == ' ');
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// The Latin-1 entities from code 160 to 191, then the few fixed names among the letters.
constexpr std::array<std::string_view, 32> kSymbolNames = {
    "nbsp",  "iexcl",  "cent", "pound", "curren", "yen",    "brvbar", "sect",
    "uml",   "copy",   "ordf", "laquo", "not",    "shy",    "reg",    "macr",
    "deg",   "plusmn", "sup2", "sup3",  "acute",  "micro",  "para",   "middot",
    "cedil", "sup1",   "ordm", "raquo", "frac14", "frac12", "frac34", "iquest"};

// The accented letters in code order from 192 (capital) or 224 (small); the slot of the
// multiplication and division signs is empty.
constexpr std::array<std::string_view, 32> kLetterNames = {
    "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig", "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc", "iuml",
    "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",  "",
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn", ""};

class Converter {
public:
    Converter(std::string_view html, const HtmlProgress& progress)
        : s_(html), n_(html.size()), progress_(progress) {
        out_.reserve(n_);
    }

    std::string Run() {
        std::size_t i = 0;
        std::size_t nextReport = kHtmlProgressStep;
        while (i < n_) {
            if (progress_ && i >= nextReport) {
                progress_(i, n_);
                nextReport = i + kHtmlProgressStep;
            }
            if (s_[i] != '<' || inComment_) {
                i = Text(i);
            } else if (inScript_ && !ClosesScript(i)) {
                ++i; // "a<b" in a script is program text, not a tag
            } else {
                i = Tag(i);
            }
        }
        return std::move(out_);
    }

private:
    static constexpr std::size_t kEnd = std::string_view::npos;

    // The "<" at i opens a tag whose text begins with "/SCRIPT".
    bool ClosesScript(std::size_t i) const {
        std::size_t j = i + 1;
        while (j < n_ && s_[j] == ' ') {
            ++j;
        }
        return BeginsWith(s_.substr(j, 7), "/SCRIPT");
    }

    bool Hidden() const { return inScript_ || inComment_; }

    void ClearFlags() { suppress_ = lineBroken_ = paraBroken_ = false; }

    void Put(char c) {
        if (!Hidden()) {
            out_ += c;
            ++lineLength_;
        }
    }

    void LineBreak() {
        out_ += kLineBreak;
        lineLength_ = 0;
        lineBroken_ = true;
        paraBroken_ = false;
    }

    void DoubleBreak() {
        out_ += kLineBreak;
        out_ += kLineBreak;
        lineLength_ = 0;
        lineBroken_ = true;
        paraBroken_ = true;
    }

    void Blank() {
        if (suppress_) {
            return;
        }
        suppress_ = true;
        if (Hidden()) {
            return;
        }
        out_ += ' ';
        if (++lineLength_ >= kWrapLength) {
            LineBreak();
        }
    }

    // One character outside a tag; the position to go on from, or kEnd.
    std::size_t Text(std::size_t i) {
        if (!inBody_) {
            return i + 1;
        }
        const auto c = static_cast<unsigned char>(s_[i]);
        switch (c) {
        case '<': // only inside a comment
            return i + 1;
        case ' ':
            Blank();
            return i + 1;
        case '-':
            if (!seenText_) {
                return i + 1;
            }
            if (inComment_) {
                return EndOfComment(i);
            }
            Put('-');
            ClearFlags();
            return i + 1;
        case '&':
            return Entity(i);
        case 31:
            seenText_ = true;
            return i + 1;
        default:
            seenText_ = true;
            if (c < 31) {
                Blank();
                return i + 1;
            }
            // A run of plain characters goes out in one piece.
            std::size_t j = i + 1;
            while (j < n_ && IsPlain(static_cast<unsigned char>(s_[j]))) {
                ++j;
            }
            if (!Hidden()) {
                out_.append(s_.data() + i, j - i);
                lineLength_ += j - i;
            }
            ClearFlags();
            return j;
        }
    }

    static bool IsPlain(unsigned char c) { return c > 32 && c != '<' && c != '&' && c != '-'; }

    // From a "-" inside a comment: the first ">" where the text from that "-" on, without its
    // blanks, ends in "-->" closes the comment. An unclosed comment ends the conversion.
    std::size_t EndOfComment(std::size_t i) {
        char last[3] = {0, 0, 0};
        for (std::size_t j = i; j < n_; ++j) {
            const char c = s_[j];
            if (c == ' ') {
                continue;
            }
            last[0] = last[1];
            last[1] = last[2];
            last[2] = c;
            if (c == '>' && last[0] == '-' && last[1] == '-') {
                inComment_ = false;
                return j + 1;
            }
        }
        return kEnd;
    }

    std::size_t Entity(std::size_t i) {
        const std::size_t limit = std::min(n_, i + 1 + kEntityLookAhead);
        std::size_t semicolon = kEnd;
        for (std::size_t j = i + 1; j < limit; ++j) {
            if (s_[j] == ';') {
                semicolon = j;
                break;
            }
            if (s_[j] == '&') {
                break;
            }
        }
        ClearFlags();
        if (semicolon == kEnd) {
            Put('&');
            return i + 1;
        }
        if (!Hidden()) {
            const std::string text = EntityText(s_.substr(i + 1, semicolon - i - 1));
            out_ += text;
            lineLength_ += text.size();
        }
        return semicolon + 1;
    }

    std::size_t Tag(std::size_t i) {
        std::size_t next;
        std::string_view text;
        if (s_.substr(i + 1, 3) == "!--") {
            text = s_.substr(i + 1, 3);
            next = i + 4;
        } else {
            const void* gt = std::memchr(s_.data() + i + 1, '>', n_ - i - 1);
            if (gt == nullptr) {
                return kEnd;
            }
            const auto close = static_cast<std::size_t>(static_cast<const char*>(gt) - s_.data());
            text = s_.substr(i + 1, close - i - 1);
            next = close + 1;
        }
        if (next + 1 >= n_) {
            return kEnd;
        }
        std::size_t j = next;
        while (j < n_ && IsBlankOrControl(static_cast<unsigned char>(s_[j]))) {
            ++j;
        }
        if (j == n_) {
            return kEnd;
        }
        if (j > next) {
            suppress_ = s_[j] == '<' || s_[j - 1] != ' ';
        }
        return Act(TrimBlanks(text), next);
    }

    // Acts on the tag text; `next` is the position after the tag.
    std::size_t Act(std::string_view tag, std::size_t next) {
        if (inScript_) {
            // Markup inside a script is program text, not page structure.
            if (BeginsWith(tag, "/SCRIPT")) {
                inScript_ = false;
            }
            return next;
        }
        if (!tag.empty() && tag.front() == '/') {
            if (seenText_ && Names(tag, "/OL")) {
                if (!paraBroken_) {
                    DoubleBreak();
                }
                inOrderedList_ = false;
                itemNumber_ = 0;
            } else if (seenText_ && Names(tag, "/UL") && !paraBroken_) {
                DoubleBreak();
            }
            return next;
        }
        if (BeginsWith(tag, "TITLE")) {
            const void* lt = std::memchr(s_.data() + next, '<', n_ - next);
            const std::size_t stop =
                lt ? static_cast<std::size_t>(static_cast<const char*>(lt) - s_.data()) : n_;
            out_.append(s_.data() + next, stop - next);
            DoubleBreak();
            return stop;
        }
        if (BeginsWith(tag, "BODY")) {
            inBody_ = true;
        } else if (Names(tag, "P")) {
            if (seenText_ && !paraBroken_) {
                DoubleBreak();
            }
        } else if (Names(tag, "TR")) {
            const Row row = LookAtRow(next);
            if (row == Row::Unfinished) {
                return kEnd;
            }
            LineBreak();
            compactRow_ = row == Row::Compact;
            cellStarted_ = false;
        } else if (Names(tag, "TD") || Names(tag, "TH")) {
            if (!compactRow_) {
                LineBreak();
            } else {
                if (cellStarted_) {
                    out_ += "   ";
                    lineLength_ += 3;
                }
                cellStarted_ = true;
            }
        } else if (Is(tag, "BR") || BeginsWith(tag, "TABLE")) {
            if (seenText_ && !lineBroken_) {
                LineBreak();
            }
        } else if (Names(tag, "OPTION")) {
            LineBreak();
            out_ += '\t';
            lineLength_ = 1;
        } else if (Names(tag, "SCRIPT")) {
            inScript_ = true;
        } else if (BeginsWith(tag, "!--")) {
            inComment_ = inBody_;
        } else if (Names(tag, "OL")) {
            DoubleBreak();
            inOrderedList_ = true;
        } else if (Names(tag, "UL")) {
            DoubleBreak();
        } else if (Names(tag, "LI")) {
            LineBreak();
            if (inOrderedList_) {
                out_ += std::to_string(++itemNumber_);
                out_ += ". ";
            } else {
                out_ += "\x95 ";
            }
            lineLength_ = 2;
        }
        return next;
    }

    enum class Row { Compact, Spread, Unfinished };

    enum class TagKind : unsigned char { Other, CellOpen, CellClose, Break, Table };

    // A tag met by the row look-ahead: where it ends, what it is, and how many text
    // characters stand between it and the tag before it.
    struct RowTag {
        std::size_t end;
        TagKind kind;
        std::size_t textBefore;
    };

    // Decides whether the row whose tag ends at `from` is compact: its cells go on one line
    // unless a cell holds a paragraph or a line break, the row holds a table, or the cells
    // hold too much text. The tags up to the row's end are scanned once and kept, so that rows
    // opened again before that end (a table nested in a cell, rows never closed) are decided
    // from what was kept instead of a fresh scan each: the pass stays linear.
    Row LookAtRow(std::size_t from) {
        std::size_t start = 0;
        if (!rowTags_.empty() && from < rowTags_.back().end) {
            const auto it = std::lower_bound(
                rowTags_.begin(), rowTags_.end(), from,
                [](const RowTag& tag, std::size_t position) { return tag.end < position; });
            if (it != rowTags_.end() && it->end == from) {
                start = static_cast<std::size_t>(it - rowTags_.begin()) + 1;
            } else if (!ScanRow(from)) {
                return Row::Unfinished;
            }
        } else if (!ScanRow(from)) {
            return Row::Unfinished;
        }
        // The cell state from `start` is "outside" until the first cell tag; from there on it
        // is the same as in the kept scan.
        const std::size_t last = rowTags_.size() - 1; // the tag that ends the row
        const std::size_t firstCell = nextCell_[start];
        std::size_t cellText = 0;
        bool spread = anyTable_[start];
        if (firstCell < last) {
            cellText = cellTextFrom_[firstCell + 1];
            spread = spread || breakInCellFrom_[firstCell + 1];
        }
        const Row row = spread || cellText >= kCompactRowLimit ? Row::Spread : Row::Compact;
#ifdef SQ_FUZZ_SELF_CHECKS
        if (row != LookAtRowAgain(from)) {
            std::abort();
        }
#endif
        return row;
    }

#ifdef SQ_FUZZ_SELF_CHECKS
    // The plain rescan that the kept tags stand in for; the fuzz build compares the two.
    Row LookAtRowAgain(std::size_t j) const {
        std::size_t cellText = 0;
        bool inCell = false;
        bool spread = false;
        while (true) {
            const std::size_t open = s_.find('<', j);
            const std::size_t close = open == kEnd ? kEnd : s_.find('>', open + 1);
            if (close == kEnd) {
                return Row::Unfinished;
            }
            cellText += inCell ? open - j : 0;
            const std::string_view tag = TrimBlanks(s_.substr(open + 1, close - open - 1));
            if (Names(tag, "/TR") || Names(tag, "/TABLE")) {
                break;
            }
            if (Names(tag, "TD") || Names(tag, "TH")) {
                inCell = true;
            } else if (Names(tag, "/TD") || Names(tag, "/TH")) {
                inCell = false;
            } else if (BeginsWith(tag, "TABLE") ||
                       (inCell && (Names(tag, "P") || Names(tag, "BR")))) {
                spread = true;
            }
            j = close + 1;
        }
        return spread || cellText >= kCompactRowLimit ? Row::Spread : Row::Compact;
    }
#endif

    // Reads the tags from `from` up to the first "/TR" or "/TABLE" into rowTags_ with the
    // suffix tables LookAtRow needs; false when the input ends first.
    bool ScanRow(std::size_t from) {
        rowTags_.clear();
        std::size_t j = from;
        while (true) {
            const void* lt = std::memchr(s_.data() + j, '<', n_ - j);
            if (lt == nullptr) {
                rowTags_.clear();
                return false;
            }
            const auto open = static_cast<std::size_t>(static_cast<const char*>(lt) - s_.data());
            const void* gt = std::memchr(s_.data() + open + 1, '>', n_ - open - 1);
            if (gt == nullptr) {
                rowTags_.clear();
                return false;
            }
            const auto close = static_cast<std::size_t>(static_cast<const char*>(gt) - s_.data());
            const std::string_view tag = TrimBlanks(s_.substr(open + 1, close - open - 1));
            TagKind kind = TagKind::Other;
            if (Names(tag, "TD") || Names(tag, "TH")) {
                kind = TagKind::CellOpen;
            } else if (Names(tag, "/TD") || Names(tag, "/TH")) {
                kind = TagKind::CellClose;
            } else if (BeginsWith(tag, "TABLE")) {
                kind = TagKind::Table;
            } else if (Names(tag, "P") || Names(tag, "BR")) {
                kind = TagKind::Break;
            }
            rowTags_.push_back({close + 1, kind, open - j});
            if (Names(tag, "/TR") || Names(tag, "/TABLE")) {
                break;
            }
            j = close + 1;
        }
        // Suffix tables over the tags; the last tag ends the row.
        const std::size_t count = rowTags_.size();
        const std::size_t last = count - 1;
        nextCell_.assign(count + 1, last);
        anyTable_.assign(count + 1, false);
        cellTextFrom_.assign(count + 1, 0);
        breakInCellFrom_.assign(count + 1, false);
        std::vector<bool> inCellBefore(count, false);
        bool inCell = false;
        for (std::size_t k = 0; k < count; ++k) {
            inCellBefore[k] = inCell;
            if (rowTags_[k].kind == TagKind::CellOpen) {
                inCell = true;
            } else if (rowTags_[k].kind == TagKind::CellClose) {
                inCell = false;
            }
        }
        for (std::size_t k = count; k-- > 0;) {
            const RowTag& tag = rowTags_[k];
            const bool cellTag = tag.kind == TagKind::CellOpen || tag.kind == TagKind::CellClose;
            nextCell_[k] = cellTag && k < last ? k : nextCell_[k + 1];
            anyTable_[k] = (k < last && tag.kind == TagKind::Table) || anyTable_[k + 1];
            cellTextFrom_[k] = (inCellBefore[k] ? tag.textBefore : 0) + cellTextFrom_[k + 1];
            breakInCellFrom_[k] = (k < last && tag.kind == TagKind::Break && inCellBefore[k]) ||
                                  breakInCellFrom_[k + 1];
        }
        return true;
    }

    std::vector<RowTag> rowTags_;
    std::vector<std::size_t> nextCell_;
    std::vector<bool> anyTable_;
    std::vector<std::size_t> cellTextFrom_;
    std::vector<bool> breakInCellFrom_;

    std::string_view s_;
    std::size_t n_;
    const HtmlProgress& progress_;
    std::string out_;
    bool inBody_ = false;
    bool inScript_ = false;
    bool inComment_ = false;
    bool suppress_ = false;
    bool seenText_ = false;
    bool lineBroken_ = false;
    bool paraBroken_ = false;
    std::size_t lineLength_ = 0;
    bool compactRow_ = false;
    bool cellStarted_ = false;
    bool inOrderedList_ = false;
    long itemNumber_ = 0;
};

} // namespace

std::string EntityText(std::string_view name) {
    std::string lower;
    for (const char c : name) {
        lower += static_cast<char>(FoldCaseCp1252(static_cast<unsigned char>(c)));
    }
    std::string_view key = lower;
    if (!key.empty() && key.front() == '#') {
        key.remove_prefix(1);
    }
    if (!key.empty() && key.size() <= 9 &&
        key.find_first_not_of("0123456789") == std::string_view::npos) {
        const unsigned long code = std::stoul(std::string(key));
        if (code >= 1 && code <= 255) {
            return std::string(1, static_cast<char>(code));
        }
        // Beyond the code page's own numbers: its character for that code point, if it has one.
        unsigned char byte = 0;
        if (code > 255 && UnicodeToCp1252(static_cast<char32_t>(code), byte)) {
            return std::string(1, static_cast<char>(byte));
        }
        return {};
    }
    if (key == "amp") {
        return "&";
    }
    if (key == "lt") {
        return "<";
    }
    if (key == "gt") {
        return ">";
    }
    for (std::size_t i = 0; i < kSymbolNames.size(); ++i) {
        if (key == kSymbolNames[i]) {
            return std::string(1, static_cast<char>(160 + i));
        }
    }
    if (key == "times") {
        return "\xD7";
    }
    if (key == "szlig") {
        return "\xDF";
    }
    if (key == "divide") {
        return "\xF7";
    }
    if (key == "yuml") {
        return "\xFF";
    }
    for (std::size_t i = 0; i < kLetterNames.size(); ++i) {
        if (!kLetterNames[i].empty() && key == kLetterNames[i]) {
            const bool small = name == std::string_view(lower);
            return std::string(1, static_cast<char>((small ? 224 : 192) + i));
        }
    }
    return {};
}

std::string HtmlToText(std::string_view html, const HtmlProgress& progress) {
    return Converter(html, progress).Run();
}

} // namespace sq
