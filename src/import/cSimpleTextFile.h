// A small text file held in memory as a list of lines, with two writing options: a date and
// time in front of every written line, and an indentation of tabs. Loading and saving use the
// system's 8-bit text with CR LF line ends; only they report errors.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sq {

class cSimpleTextFile {
public:
    // 1-based; an index outside the list gives an empty line (reading) or does nothing.
    std::string Line(std::int32_t index) const;
    void SetLine(std::int32_t index, std::string text);

    bool PutDates() const { return putDates_; }
    void SetPutDates(bool on) { putDates_ = on; }
    std::int32_t Indent() const { return indent_; }
    void SetIndent(std::int32_t tabs) { indent_ = tabs < 0 ? 0 : tabs; }

    std::int32_t LinesCount() const { return static_cast<std::int32_t>(lines_.size()); }
    const std::vector<std::string>& Lines() const { return lines_; }
    const std::vector<std::string>& GetLinesCollection() const { return lines_; }
    const std::string& LastError() const { return lastError_; }

    // Replaces every line by `text` split at CR LF (and at a bare LF); indented, never dated.
    void SetFullText(std::string_view text);

    // Empties the lines and the last error, indentation back to 0; PutDates stays.
    void Clear();

    // Appends a line with the date prefix and the indentation.
    void LWrite(std::string_view text);
    // Inserts a line before the 1-based `beforeLine`, as LWrite writes it; into an empty list,
    // or before a line past the end, it appends.
    void LInsert(std::string_view text, std::int32_t beforeLine);
    // LWrite of every line of `other`.
    void AppendText(const cSimpleTextFile& other);

    // LWrite of every line of an 8-bit text file; false with LastError when it cannot be read.
    bool LoadFromFile(const std::filesystem::path& fileName);
    // Every line ended by CR LF, replacing the file; false with LastError.
    bool SaveToFile(const std::filesystem::path& fileName);

    // The 1-based index of the first line equal to `textLine`, or -1.
    std::int32_t FindText(std::string_view textLine) const;
    // Lines firstLine..lastLine, each followed by CR LF; a lastLine past the end, or not above
    // 0, means the last line.
    std::string GetSubRange(std::int32_t firstLine, std::int32_t lastLine) const;
    void RemoveLine(std::int32_t index);

private:
    std::string Written(std::string_view text, bool dated) const;
    bool Valid(std::int32_t index) const { return index >= 1 && index <= LinesCount(); }

    std::vector<std::string> lines_;
    std::string lastError_;
    bool putDates_ = false;
    std::int32_t indent_ = 0;
};

} // namespace sq
