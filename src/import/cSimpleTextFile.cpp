/*
 * Keeps a text as a vector of lines addressed from 1, with index checks: out-of-range reads give
 * empty text and out-of-range edits do nothing. Each line added by LWrite, LInsert, AppendText or
 * LoadFromFile passes through Written, which adds the date prefix when PutDates is on and then the
 * indentation tabs. SetFullText indents but never dates. Only loading and saving set LastError.
 */
#include "import/cSimpleTextFile.h"

#include "platform/Clock.h"
#include "platform/TextFile.h"

namespace sq {

std::string cSimpleTextFile::Line(std::int32_t index) const {
    return Valid(index) ? lines_[static_cast<std::size_t>(index - 1)] : std::string();
}

void cSimpleTextFile::SetLine(std::int32_t index, std::string text) {
    if (Valid(index)) {
        lines_[static_cast<std::size_t>(index - 1)] = std::move(text);
    }
}

// Tabs go before the date prefix, and an empty undated line gets none. With indent 2 and dates
// off, "abc" becomes two tabs then "abc".
std::string cSimpleTextFile::Written(std::string_view text, bool dated) const {
    std::string line;
    if (dated) {
        line = Clock::RegionalDateTime(Clock::Now()) + ": ";
    }
    line += text;
    if (indent_ > 0 && !line.empty()) {
        line.insert(0, static_cast<std::size_t>(indent_), '\t');
    }
    return line;
}

void cSimpleTextFile::SetFullText(std::string_view text) {
    lines_.clear();
    ForEachLine(text, [this](std::string_view line) { lines_.push_back(Written(line, false)); });
}

void cSimpleTextFile::Clear() {
    lines_.clear();
    lastError_.clear();
    indent_ = 0;
}

void cSimpleTextFile::LWrite(std::string_view text) {
    lines_.push_back(Written(text, putDates_));
}

void cSimpleTextFile::LInsert(std::string_view text, std::int32_t beforeLine) {
    if (!Valid(beforeLine)) {
        LWrite(text);
        return;
    }
    // beforeLine 1 puts the new line first; the inserted line is dated and indented like an
    // appended one.
    lines_.insert(lines_.begin() + (beforeLine - 1), Written(text, putDates_));
}

void cSimpleTextFile::AppendText(const cSimpleTextFile& other) {
    // A copy first: appending a file to itself must not read what it writes.
    const std::vector<std::string> lines = other.lines_;
    for (const auto& line : lines) {
        LWrite(line);
    }
}

bool cSimpleTextFile::LoadFromFile(const std::filesystem::path& fileName) {
    std::string content;
    if (!ReadWholeFile(fileName, content)) {
        lastError_ = "Impossibile leggere il file " + fileName.string();
        return false;
    }
    lastError_.clear();
    // Lines are appended to what is already held, not replacing it, and get dates and tabs as
    // LWrite gives them.
    ForEachLine(content, [this](std::string_view line) { LWrite(line); });
    return true;
}

bool cSimpleTextFile::SaveToFile(const std::filesystem::path& fileName) {
    std::string content;
    for (const auto& line : lines_) {
        content += line;
        content += kLineEnd;
    }
    std::string error;
    if (!WriteFileAtomically(fileName, content, &error)) {
        lastError_ = error;
        return false;
    }
    lastError_.clear();
    return true;
}

// The comparison is exact, so a dated or indented line matches only when the search text includes
// its prefix and tabs.
std::int32_t cSimpleTextFile::FindText(std::string_view textLine) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i] == textLine) {
            return static_cast<std::int32_t>(i + 1);
        }
    }
    return -1;
}

std::string cSimpleTextFile::GetSubRange(std::int32_t firstLine, std::int32_t lastLine) const {
    if (lastLine <= 0 || lastLine > LinesCount()) {
        lastLine = LinesCount();
    }
    std::string text;
    for (std::int32_t i = firstLine < 1 ? 1 : firstLine; i <= lastLine; ++i) {
        text += lines_[static_cast<std::size_t>(i - 1)];
        text += kLineEnd;
    }
    return text;
}

void cSimpleTextFile::RemoveLine(std::int32_t index) {
    if (Valid(index)) {
        lines_.erase(lines_.begin() + (index - 1));
    }
}

} // namespace sq
