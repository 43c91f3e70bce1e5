/*
 * Keeps a word-processing document in memory as styles, paragraphs and tables, edited through
 * index handles, and serialises it as a .docx package. blocks_ lists paragraphs and tables in body
 * order. end_ counts positions: each paragraph is its text plus one mark, plus one more for a page
 * break. ConvertToTable uses these positions to find which paragraphs a range covers. NewDocument
 * must come first, because adding styles, paragraphs or page settings fails until it has run.
 * SaveAs builds every XML part from the current state, so the document can change right up to the
 * save.
 */
#include "printwizard/DocxWriter.h"

#include "platform/Cp1252.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <zip.h>

namespace sq::wizard {

namespace {

// Every argument the writer rejects surfaces as a DocumentError with the bad-argument code, so
// callers need to catch only one type.
[[noreturn]] void Fail(const std::string& what) {
    throw DocumentError(kErrBadArgument, what);
}

// Converts points to twentieths of a point, rounded to nearest: 12.5 pt gives 250 and 5.4 pt gives
// 108.
int Twips(double points) {
    return static_cast<int>(std::lround(points * 20.0));
}

// Builds one attribute with a leading blank, ready to append after an element name; the value goes
// in as given, so callers escape text that may hold markup characters.
std::string Attr(const char* name, const std::string& value) {
    return std::string(" ") + name + "=\"" + value + "\"";
}

std::string Attr(const char* name, int value) {
    return Attr(name, std::to_string(value));
}

// Justify is written as the format's "both"; Left, and any value outside the enum, fall through to
// "left".
const char* JcValue(Alignment a) {
    switch (a) {
    case Alignment::Center:
        return "center";
    case Alignment::Right:
        return "right";
    case Alignment::Justify:
        return "both";
    case Alignment::Left:
        break;
    }
    return "left";
}

// Style ids are names without blanks or other characters an id may not hold.
std::string StyleId(const std::string& name) {
    // Only ASCII letters and digits survive: "Titolo 1" becomes "Titolo1", and a name with none of
    // them, such as "---", becomes "Stile".
    std::string id;
    for (unsigned char c : name) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            id += static_cast<char>(c);
        }
    }
    return id.empty() ? "Stile" : id;
}

// Always returns at least one cell: "a;b;" split on ';' gives "a", "b" and an empty third cell,
// and empty text gives one empty cell.
std::vector<std::string> SplitCells(const std::string& text, char separator) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        cells.push_back(text.substr(start, at == std::string::npos ? at : at - start));
        if (at == std::string::npos) {
            return cells;
        }
        start = at + 1;
    }
}

constexpr const char* kW =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
constexpr const char* kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

} // namespace

// Escapes the five XML markup characters and drops control bytes other than tab, line feed and
// carriage return, which XML 1.0 cannot carry. Each byte from 0x80 up is re-encoded on its own
// from CP1252 into UTF-8, matching the encoding every part declares in its head.
std::string XmlText(std::string_view cp1252) {
    std::string out;
    out.reserve(cp1252.size() + 16);
    for (unsigned char c : cp1252) {
        switch (c) {
        case '&':
            out += "&amp;";
            continue;
        case '<':
            out += "&lt;";
            continue;
        case '>':
            out += "&gt;";
            continue;
        case '"':
            out += "&quot;";
            continue;
        case '\'':
            out += "&apos;";
            continue;
        default:
            break;
        }
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            continue;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(&c), 1));
        }
    }
    return out;
}

DocxWriter::DocxWriter(ShowFn show) : show_(std::move(show)) {}

// Clears everything and starts over with one empty paragraph, so End is 1 on a fresh document and
// paragraph 0 already exists for the first content.
void DocxWriter::NewDocument() {
    open_ = true;
    styles_.clear();
    paragraphs_.clear();
    tables_.clear();
    blocks_.clear();
    pageSetup_.clear();
    properties_.clear();
    showGrammar_ = showSpelling_ = true;
    selectedTable_ = -1;
    // A new document holds one empty paragraph.
    paragraphs_.push_back({});
    // The empty paragraph is also the first block, and end_ counts its paragraph mark.
    blocks_.push_back({false, 0});
    end_ = 1;
}

DocxWriter::Style& DocxWriter::StyleAt(int style) {
    if (style < 0 || style >= static_cast<int>(styles_.size())) {
        Fail("stile inesistente");
    }
    return styles_[static_cast<std::size_t>(style)];
}

// Paragraphs folded into a table by ConvertToTable stay in the vector so that earlier indices keep
// their meaning, but they are marked dead and rejected here.
DocxWriter::Paragraph& DocxWriter::ParagraphAt(int paragraph) {
    if (paragraph < 0 || paragraph >= static_cast<int>(paragraphs_.size()) ||
        !paragraphs_[static_cast<std::size_t>(paragraph)].alive) {
        Fail("paragrafo inesistente");
    }
    return paragraphs_[static_cast<std::size_t>(paragraph)];
}

DocxWriter::Table& DocxWriter::TableAt(int table) {
    if (table < 0 || table >= static_cast<int>(tables_.size())) {
        Fail("tabella inesistente");
    }
    return tables_[static_cast<std::size_t>(table)];
}

// A linear search by exact name that returns -1 when the name is absent; SetParagraphStyle and
// SetSelectionStyle resolve names through it.
int DocxWriter::StyleByName(const std::string& name) const {
    for (std::size_t i = 0; i < styles_.size(); ++i) {
        if (styles_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int DocxWriter::AddStyle(const std::string& name) {
    if (!open_) {
        Fail("nessun documento");
    }
    // An id of Normal would clash with the built-in default style that StylesXml always writes, so
    // names such as "Normal" or "Nor mal" are refused, along with duplicates and the empty name.
    if (name.empty() || StyleByName(name) >= 0 || StyleId(name) == "Normal") {
        Fail("stile gi\xE0 presente: " + name);
    }
    Style s;
    s.name = name;
    s.id = StyleId(name);
    // Two names may fold to one id; the later one gets a number.
    for (int n = 2; std::any_of(styles_.begin(), styles_.end(),
                                [&](const Style& other) { return other.id == s.id; });
         ++n) {
        // With "Titolo 1" already present, "Titolo-1" first folds to "Titolo1", clashes, and
        // becomes "Titolo12"; if that also clashes, the loop moves on to 3.
        s.id = StyleId(name) + std::to_string(n);
    }
    styles_.push_back(std::move(s));
    // Style handles are indices into styles_ and stay valid until the next NewDocument.
    return static_cast<int>(styles_.size()) - 1;
}

void DocxWriter::SetStyleFontName(int style, const std::string& font) {
    StyleAt(style).font = font;
}
void DocxWriter::SetStyleBold(int style, bool bold) {
    StyleAt(style).bold = bold;
}
void DocxWriter::SetStyleSize(int style, double points) {
    if (points <= 0 || points > 1638) {
        Fail("dimensione non valida");
    }
    StyleAt(style).size = points;
}
void DocxWriter::SetStyleItalic(int style, bool italic) {
    StyleAt(style).italic = italic;
}
void DocxWriter::SetStyleSpaceBefore(int style, double points) {
    StyleAt(style).spaceBefore = points;
}
void DocxWriter::SetStyleSpaceAfter(int style, double points) {
    StyleAt(style).spaceAfter = points;
}
void DocxWriter::SetStyleLeftIndent(int style, double points) {
    StyleAt(style).leftIndent = points;
}
void DocxWriter::SetStyleFirstLineIndent(int style, double points) {
    StyleAt(style).firstLineIndent = points;
}
void DocxWriter::SetStyleAlignment(int style, Alignment alignment) {
    StyleAt(style).alignment = alignment;
}
void DocxWriter::SetStyleNextNormal(int style) {
    StyleAt(style).nextNormal = true;
}

// Values are stored raw per item, and a second call overwrites the first. DocumentXml, SettingsXml
// and TextWidthPoints read them later, each with its own defaults.
void DocxWriter::SetPageSetup(PageSetupItem item, double value) {
    if (!open_) {
        Fail("nessun documento");
    }
    pageSetup_[item] = value;
}

void DocxWriter::SetDocumentProperty(const std::string& name, const std::string& value) {
    // Only the four properties that CoreXml writes are accepted; any other name fails instead of
    // being dropped.
    if (name != "Subject" && name != "Author" && name != "Comments" && name != "Title") {
        Fail("propriet\xE0 sconosciuta: " + name);
    }
    properties_[name] = value;
}

void DocxWriter::SetShowGrammaticalErrors(bool show) {
    showGrammar_ = show;
}
void DocxWriter::SetShowSpellingErrors(bool show) {
    showSpelling_ = show;
}

// Appends a paragraph at the end of the body, never in the middle, and returns its index; its
// paragraph mark adds 1 to End.
int DocxWriter::AddParagraph() {
    if (!open_) {
        Fail("nessun documento");
    }
    paragraphs_.push_back({});
    blocks_.push_back({false, static_cast<int>(paragraphs_.size()) - 1});
    end_ += 1;
    return static_cast<int>(paragraphs_.size()) - 1;
}

// Prepends the text, and End grows by its byte count: a 5-byte CP1252 string moves End by 5.
void DocxWriter::InsertBefore(int paragraph, const std::string& text) {
    Paragraph& p = ParagraphAt(paragraph);
    p.text.insert(0, text);
    end_ += static_cast<int>(text.size());
}

void DocxWriter::SetParagraphStyle(int paragraph, const std::string& style) {
    const int s = StyleByName(style);
    if (s < 0) {
        Fail("stile inesistente: " + style);
    }
    ParagraphAt(paragraph).style = s;
}

// A paragraph holds at most one break, written before its text, so a second call changes neither
// the paragraph nor End.
void DocxWriter::InsertPageBreak(int paragraph) {
    Paragraph& p = ParagraphAt(paragraph);
    if (!p.pageBreak) {
        p.pageBreak = true;
        end_ += 1;
    }
}

// The position just past the last character, equal to the sum of every block's BlockLength;
// SelectRange checks against it.
int DocxWriter::End() {
    return end_;
}

// A paragraph counts its text, one for a page break if it has one, and one mark. A table counts
// the lengths of the paragraphs it replaced, so positions after it do not shift.
int DocxWriter::BlockLength(const Block& block) const {
    if (block.isTable) {
        return tables_[static_cast<std::size_t>(block.index)].length;
    }
    const Paragraph& p = paragraphs_[static_cast<std::size_t>(block.index)];
    return static_cast<int>(p.text.size()) + (p.pageBreak ? 1 : 0) + 1;
}

// Turns the paragraphs whose starting positions lie strictly between start and end into table
// rows, one cell per separator-delimited piece. Example: blocks "" (position 0, length 1), "a;b"
// (position 1, length 4) and "c" (position 5, length 2). ConvertToTable(0, 7, ';') takes the last
// two and gives a two-column table of length 6, whose second row is padded with an empty cell.
int DocxWriter::ConvertToTable(int start, int end, char separator) {
    std::size_t first = blocks_.size();
    std::size_t last = 0;
    int position = 0;
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        // The bounds are strict: a block starting exactly at start is left out, and so is one
        // starting at end.
        if (position > start && position < end) {
            if (blocks_[i].isTable) {
                Fail("l'intervallo contiene gi\xE0 una tabella");
            }
            first = std::min(first, i);
            last = i;
        }
        position += BlockLength(blocks_[i]);
    }
    if (first == blocks_.size()) {
        Fail("nessun paragrafo da convertire in tabella");
    }
    Table table;
    for (std::size_t i = first; i <= last; ++i) {
        Paragraph& p = paragraphs_[static_cast<std::size_t>(blocks_[i].index)];
        std::vector<Cell> row;
        for (std::string& text : SplitCells(p.text, separator)) {
            // Each cell takes its paragraph's style, with no width or alignment of its own yet.
            row.push_back({std::move(text), p.style, std::nullopt, std::nullopt});
        }
        table.columns = std::max(table.columns, static_cast<int>(row.size()));
        table.length += BlockLength(blocks_[i]);
        table.rows.push_back(std::move(row));
        // The paragraph is only marked dead, so paragraph indices handed out earlier stay stable.
        p.alive = false;
    }
    for (auto& row : table.rows) {
        // Rows with fewer pieces are padded with empty cells so that every row has table.columns
        // cells, which SetColumnWidth and ColumnWidthsTwips index without checks.
        row.resize(static_cast<std::size_t>(table.columns));
    }
    tables_.push_back(std::move(table));
    // The covered blocks are contiguous, so one table block replaces them in place and body order
    // is kept.
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(first),
                  blocks_.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(first),
                   {true, static_cast<int>(tables_.size()) - 1});
    return static_cast<int>(tables_.size()) - 1;
}

void DocxWriter::SetTablePadding(int table, CellSide side, double points) {
    TableAt(table).padding[static_cast<std::size_t>(side)] = points;
}
void DocxWriter::SetTableSpacing(int table, double points) {
    TableAt(table).spacing = points;
}
void DocxWriter::SetRowsAllowBreakAcrossPages(int table, bool allow) {
    TableAt(table).allowBreakAcrossPages = allow;
}
void DocxWriter::SetAllowAutoFit(int table, bool allow) {
    TableAt(table).allowAutoFit = allow;
}
// Behaviour 0 turns automatic layout off. kAutoFitContent also makes ColumnWidthsTwips size
// columns from their text. Any other value keeps the layout automatic without content fitting.
void DocxWriter::AutoFitBehavior(int table, int behavior) {
    Table& t = TableAt(table);
    t.fitContents = behavior == kAutoFitContent;
    t.allowAutoFit = behavior != 0;
}
int DocxWriter::ColumnCount(int table) {
    return TableAt(table).columns;
}

// Column numbers start at 1. The width is set on that cell in every row, and the rule argument is
// ignored.
void DocxWriter::SetColumnWidth(int table, int column, double points, int /*rule*/) {
    Table& t = TableAt(table);
    if (column < 1 || column > t.columns || points <= 0) {
        Fail("colonna o larghezza non valida");
    }
    for (auto& row : t.rows) {
        row[static_cast<std::size_t>(column - 1)].width = points;
    }
}

// Border settings are kept per edge, and WriteTable writes only edges that were given a line
// style.
void DocxWriter::SetBorderLineStyle(int table, Border border, int lineStyle) {
    TableAt(table).borders[static_cast<int>(border)].lineStyle = lineStyle;
}
void DocxWriter::SetBorderLineWidth(int table, Border border, int width) {
    TableAt(table).borders[static_cast<int>(border)].width = width;
}
void DocxWriter::SetBorderColour(int table, Border border, int colour) {
    TableAt(table).borders[static_cast<int>(border)].colour = colour;
}
void DocxWriter::SetBorderShadow(int table, bool /*shadow*/) {
    TableAt(table); // shadows are not drawn: off is all the builder asks
}

// Selecting a column clears the selected row, and SelectRow clears the column, so the selection
// calls act on exactly one column or one row; both numbers are 1-based.
void DocxWriter::SelectColumn(int table, int column) {
    if (column < 1 || column > TableAt(table).columns) {
        Fail("colonna inesistente");
    }
    selectedTable_ = table;
    selectedColumn_ = column;
    selectedRow_ = 0;
}

void DocxWriter::SelectRow(int table, int row) {
    if (row < 1 || row > static_cast<int>(TableAt(table).rows.size())) {
        Fail("riga inesistente");
    }
    selectedTable_ = table;
    selectedColumn_ = 0;
    selectedRow_ = row;
}

// Checks the range against End but selects no table cells, so selection styling or alignment
// called after it changes nothing.
void DocxWriter::SelectRange(int start, int end) {
    if (start < 0 || end < start || end > end_) {
        Fail("intervallo non valido");
    }
    selectedTable_ = -1;
}

void DocxWriter::SetSelectionStyle(const std::string& style) {
    const int s = StyleByName(style);
    if (s < 0) {
        Fail("stile inesistente: " + style);
    }
    if (selectedTable_ < 0) {
        return; // an empty range: nothing to style
    }
    Table& t = TableAt(selectedTable_);
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        for (std::size_t c = 0; c < t.rows[r].size(); ++c) {
            if (static_cast<int>(c) + 1 == selectedColumn_ ||
                static_cast<int>(r) + 1 == selectedRow_) {
                t.rows[r][c].style = s;
                // Dropping the cell's own alignment lets the new style's alignment show; a later
                // SetSelectionAlignment sets it again.
                t.rows[r][c].alignment.reset();
            }
        }
    }
}

void DocxWriter::SetSelectionAlignment(Alignment alignment) {
    if (selectedTable_ < 0) {
        return;
    }
    Table& t = TableAt(selectedTable_);
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        for (std::size_t c = 0; c < t.rows[r].size(); ++c) {
            if (static_cast<int>(c) + 1 == selectedColumn_ ||
                static_cast<int>(r) + 1 == selectedRow_) {
                t.rows[r][c].alignment = alignment;
            }
        }
    }
}

// Only showing has an effect: the callback receives the writer itself, and hiding does nothing.
void DocxWriter::SetVisible(bool visible) {
    if (visible && show_) {
        show_(*this);
    }
}

void DocxWriter::MarkTemplateSaved() {}

// ---- The package ----

void DocxWriter::WriteParagraph(std::string& out, const std::string& text, int style,
                                std::optional<Alignment> alignment, bool pageBreak) const {
    // Paragraph properties are written only when there is a style or an alignment; a style of -1
    // leaves the default Normal. The page break gets its own run ahead of the text, so the page
    // breaks before this paragraph's content.
    out += "<w:p>";
    if (style >= 0 || alignment) {
        out += "<w:pPr>";
        if (style >= 0) {
            out += "<w:pStyle w:val=\"" + styles_[static_cast<std::size_t>(style)].id + "\"/>";
        }
        if (alignment) {
            out += std::string("<w:jc w:val=\"") + JcValue(*alignment) + "\"/>";
        }
        out += "</w:pPr>";
    }
    if (pageBreak) {
        out += "<w:r><w:br w:type=\"page\"/></w:r>";
    }
    if (!text.empty()) {
        out += "<w:r>";
        std::size_t start = 0;
        // Tabs and line feeds become tab and break elements between text pieces: "a\tb\nc" gives
        // a, tab, b, break, c. Empty pieces, such as the one between two tabs, write no text
        // element.
        while (start <= text.size()) {
            std::size_t at = text.find_first_of("\t\n", start);
            const std::size_t stop = at == std::string::npos ? text.size() : at;
            if (stop > start) {
                out += "<w:t xml:space=\"preserve\">" +
                       XmlText(std::string_view(text).substr(start, stop - start)) + "</w:t>";
            }
            if (at == std::string::npos) {
                break;
            }
            out += text[at] == '\t' ? "<w:tab/>" : "<w:br/>";
            start = at + 1;
        }
        out += "</w:r>";
    }
    out += "</w:p>";
}

// The text width in points: page width less both margins and the gutter, using 21 cm and 2 cm
// margins when these are unset. The result is never under 72, so shares of it stay positive.
double DocxWriter::TextWidthPoints() const {
    auto value = [this](PageSetupItem item, double fallback) {
        auto it = pageSetup_.find(item);
        return it == pageSetup_.end() ? fallback : it->second;
    };
    const double width = value(PageSetupItem::PageWidth, CentimetersToPoints(21)) -
                         value(PageSetupItem::LeftMargin, CentimetersToPoints(2)) -
                         value(PageSetupItem::RightMargin, CentimetersToPoints(2)) -
                         value(PageSetupItem::Gutter, 0);
    return std::max(width, 72.0);
}

// Widths as a word processor fits a table to its contents: every column gets the width of its
// longest text when they all fit; otherwise each keeps at least its longest word and the rest
// of the line is shared in proportion to what each column would like.
std::vector<int> DocxWriter::ColumnWidthsTwips(const Table& t) const {
    const auto columns = static_cast<std::size_t>(t.columns);
    std::vector<int> widths(columns, 0);
    // Horizontal padding from two of the four padding sides, 5.4 pt each when unset, is added to
    // every estimated width.
    const double pad = t.padding[2].value_or(5.4) + t.padding[3].value_or(5.4);
    const double available = TextWidthPoints();
    bool allGiven = true;
    for (std::size_t c = 0; c < columns; ++c) {
        for (const auto& row : t.rows) {
            if (row[c].width) {
                widths[c] = std::max(widths[c], Twips(*row[c].width));
            }
        }
        // A column counts as given when any of its cells carries a width; the widest such cell
        // sets the column.
        allGiven = allGiven && widths[c] > 0;
    }
    // When every width is given, or content fitting is off, each column still lacking a width gets
    // an equal share of the text width: on a 480 pt line, each unset column of three gets 160 pt,
    // that is 3200 twips.
    if (allGiven || !t.fitContents) {
        for (auto& w : widths) {
            if (w == 0) {
                w = Twips(available / static_cast<double>(columns));
            }
        }
        return widths;
    }
    std::vector<double> wanted(columns, 0), least(columns, 0);
    for (std::size_t c = 0; c < columns; ++c) {
        for (const auto& row : t.rows) {
            const Cell& cell = row[c];
            // A cell without a style is measured at 10 pt, the document default size written by
            // StylesXml.
            double size = 10;
            bool bold = false;
            if (cell.style >= 0) {
                const Style& s = styles_[static_cast<std::size_t>(cell.style)];
                size = s.size.value_or(10);
                bold = s.bold.value_or(false);
            }
            // An average Arial letter or digit is a little over half the font size wide; bold
            // a little more. Erring wide keeps a word from breaking inside a cell.
            const double letter = size * (bold ? 0.68 : 0.6);
            // A word is counted from the last blank, and both estimates add one letter of slack.
            // At 10 pt regular (6 pt a letter, 10.8 pt padding), "Vero o falso" wants 13 × 6 +
            // 10.8 = 88.8 pt and needs at least 6 × 6 + 10.8 = 46.8 pt.
            std::size_t longestWord = 0, word = 0;
            for (char ch : cell.text) {
                word = ch == ' ' ? 0 : word + 1;
                longestWord = std::max(longestWord, word);
            }
            wanted[c] =
                std::max(wanted[c], static_cast<double>(cell.text.size() + 1) * letter + pad);
            least[c] = std::max(least[c], static_cast<double>(longestWord + 1) * letter + pad);
        }
    }
    double sumWanted = 0, sumLeast = 0;
    for (std::size_t c = 0; c < columns; ++c) {
        sumWanted += wanted[c];
        sumLeast += least[c];
    }
    for (std::size_t c = 0; c < columns; ++c) {
        double w = wanted[c];
        if (sumWanted > available) {
            // When the wanted widths overflow, each column keeps its least width and the spare
            // room is shared in proportion to what it still wants. With 400 pt available, wanted
            // 300 and 200, and least 100 and 50, the columns get about 242.9 and 157.1 pt. If even
            // the least widths overflow, they are scaled down in proportion.
            w = sumLeast >= available ? least[c] * available / sumLeast
                                      : least[c] + (wanted[c] - least[c]) * (available - sumLeast) /
                                                       (sumWanted - sumLeast);
        }
        // At least one twip, so no grid column is written with zero width.
        widths[c] = std::max(Twips(w), 1);
    }
    return widths;
}

void DocxWriter::WriteTable(std::string& out, const Table& t) const {
    const std::vector<int> widths = ColumnWidthsTwips(t);
    int total = 0;
    for (int w : widths) {
        total += w;
    }
    out += "<w:tbl><w:tblPr>";
    // The widths are worked out here, fitted or given, so the table states them in full:
    // every word processor then lays it out alike.
    out += "<w:tblW" + Attr("w:w", total) + " w:type=\"dxa\"/>";
    if (t.spacing && *t.spacing > 0) {
        out += "<w:tblCellSpacing" + Attr("w:w", Twips(*t.spacing / 2)) + " w:type=\"dxa\"/>";
    }
    // Word's border order in the file: top, left, bottom, right, inside lines.
    constexpr std::pair<Border, const char*> kEdges[] = {{Border::Top, "top"},
                                                         {Border::Left, "left"},
                                                         {Border::Bottom, "bottom"},
                                                         {Border::Right, "right"},
                                                         {Border::InsideHorizontal, "insideH"},
                                                         {Border::InsideVertical, "insideV"}};
    std::string borders;
    for (const auto& [border, name] : kEdges) {
        auto it = t.borders.find(static_cast<int>(border));
        if (it == t.borders.end() || !it->second.lineStyle) {
            continue;
        }
        const BorderLine& b = it->second;
        // A none line style is written as an explicit nil, meaning no border on that edge.
        if (*b.lineStyle == kLineStyleNone) {
            borders += std::string("<w:") + name + " w:val=\"nil\"/>";
            continue;
        }
        std::string colour = "auto";
        // The colour int holds red in its low byte and blue in its high byte, so the bytes are
        // printed in reverse order: 255 gives "FF0000". Automatic and negative values write auto.
        if (b.colour && *b.colour != kColourAutomatic && *b.colour >= 0) {
            char hex[8];
            const int bgr = *b.colour;
            std::snprintf(hex, sizeof hex, "%02X%02X%02X", bgr & 0xFF, (bgr >> 8) & 0xFF,
                          (bgr >> 16) & 0xFF);
            colour = hex;
        }
        // Every other edge is drawn as a single line. Its width is clamped to 2..96 and defaults
        // to kLineWidth050pt.
        borders += std::string("<w:") + name + " w:val=\"single\"" +
                   Attr("w:sz", std::clamp(b.width.value_or(kLineWidth050pt), 2, 96)) +
                   " w:space=\"0\"" + Attr("w:color", colour) + "/>";
    }
    if (!borders.empty()) {
        out += "<w:tblBorders>" + borders + "</w:tblBorders>";
    }
    // Fixed layout, used when auto-fit is off, makes word processors keep the stated widths
    // instead of resizing the table to its content.
    out += std::string("<w:tblLayout w:type=\"") + (t.allowAutoFit ? "autofit" : "fixed") + "\"/>";
    out += "<w:tblCellMar>";
    constexpr std::pair<CellSide, const char*> kSides[] = {{CellSide::Top, "top"},
                                                           {CellSide::Left, "left"},
                                                           {CellSide::Bottom, "bottom"},
                                                           {CellSide::Right, "right"}};
    for (const auto& [side, name] : kSides) {
        const auto& value = t.padding[static_cast<std::size_t>(side)];
        // Unset top and bottom padding is 0 and unset left and right padding is 5.4 pt, the same
        // 108 twips as the table default in StylesXml.
        const double points =
            value.value_or(side == CellSide::Left || side == CellSide::Right ? 5.4 : 0);
        out += std::string("<w:") + name + Attr("w:w", Twips(points)) + " w:type=\"dxa\"/>";
    }
    out += "</w:tblCellMar><w:tblLook w:val=\"0000\"/></w:tblPr><w:tblGrid>";
    for (int w : widths) {
        out += "<w:gridCol" + Attr("w:w", w) + "/>";
    }
    out += "</w:tblGrid>";
    for (const auto& row : t.rows) {
        out += "<w:tr>";
        // cantSplit keeps each row whole on one page when rows may not break across pages.
        if (!t.allowBreakAcrossPages) {
            out += "<w:trPr><w:cantSplit/></w:trPr>";
        }
        for (std::size_t c = 0; c < row.size(); ++c) {
            // Each cell restates its column width, so the grid and the cells agree.
            out += "<w:tc><w:tcPr><w:tcW" + Attr("w:w", widths[c]) + " w:type=\"dxa\"/>";
            out += "</w:tcPr>";
            WriteParagraph(out, row[c].text, row[c].style, row[c].alignment, false);
            out += "</w:tc>";
        }
        out += "</w:tr>";
    }
    out += "</w:tbl>";
}

std::string DocxWriter::DocumentXml() const {
    std::string out = kXmlHead;
    out += std::string("<w:document ") + kW + "><w:body>";
    // Blocks give the body order; dead paragraphs are not in blocks_, so they are never written.
    for (const Block& b : blocks_) {
        if (b.isTable) {
            WriteTable(out, tables_[static_cast<std::size_t>(b.index)]);
        } else {
            const Paragraph& p = paragraphs_[static_cast<std::size_t>(b.index)];
            WriteParagraph(out, p.text, p.style, std::nullopt, p.pageBreak);
        }
    }
    // A body never ends with a table: the word processor keeps a paragraph after it.
    if (!blocks_.empty() && blocks_.back().isTable) {
        out += "<w:p/>";
    }
    auto value = [this](PageSetupItem item, double fallback) {
        auto it = pageSetup_.find(item);
        return it == pageSetup_.end() ? fallback : it->second;
    };
    out += "<w:sectPr>";
    // Item values are doubles truncated to an index; anything outside 0..4 falls back to 2, a new
    // page.
    const int section = static_cast<int>(value(PageSetupItem::SectionStart, 2));
    constexpr const char* kSectionTypes[] = {"continuous", "nextColumn", "nextPage", "evenPage",
                                             "oddPage"};
    out += std::string("<w:type w:val=\"") +
           kSectionTypes[section >= 0 && section <= 4 ? section : 2] + "\"/>";
    // Orientation 1 marks the page landscape, but width and height are written as given, not
    // swapped.
    const bool landscape = value(PageSetupItem::Orientation, 0) == 1;
    out += "<w:pgSz" + Attr("w:w", Twips(value(PageSetupItem::PageWidth, 595.3))) +
           Attr("w:h", Twips(value(PageSetupItem::PageHeight, 841.9))) +
           (landscape ? " w:orient=\"landscape\"" : "") + "/>";
    out += "<w:pgMar" + Attr("w:top", Twips(value(PageSetupItem::TopMargin, 72))) +
           Attr("w:right", Twips(value(PageSetupItem::RightMargin, 72))) +
           Attr("w:bottom", Twips(value(PageSetupItem::BottomMargin, 72))) +
           Attr("w:left", Twips(value(PageSetupItem::LeftMargin, 72))) +
           Attr("w:header", Twips(value(PageSetupItem::HeaderDistance, 35.4))) +
           Attr("w:footer", Twips(value(PageSetupItem::FooterDistance, 35.4))) +
           Attr("w:gutter", Twips(value(PageSetupItem::Gutter, 0))) + "/>";
    const int first = static_cast<int>(value(PageSetupItem::FirstPageTray, 0));
    const int other = static_cast<int>(value(PageSetupItem::OtherPagesTray, 0));
    // Paper trays are written only when either of them is nonzero.
    if (first != 0 || other != 0) {
        out += "<w:paperSrc" + Attr("w:first", first) + Attr("w:other", other) + "/>";
    }
    if (value(PageSetupItem::LineNumbering, 0) != 0) {
        out += "<w:lnNumType w:countBy=\"1\"/>";
    }
    constexpr const char* kVertical[] = {"top", "center", "both", "bottom"};
    // Values outside 0..3 fall back to top alignment.
    const int vertical = static_cast<int>(value(PageSetupItem::VerticalAlignment, 0));
    out += std::string("<w:vAlign w:val=\"") +
           kVertical[vertical >= 0 && vertical <= 3 ? vertical : 0] + "\"/>";
    if (value(PageSetupItem::SuppressEndnotes, 0) != 0) {
        out += "<w:noEndnote/>";
    }
    if (value(PageSetupItem::DifferentFirstPageHeaderFooter, 0) != 0) {
        out += "<w:titlePg/>";
    }
    out += "</w:sectPr></w:body></w:document>";
    return out;
}

// Document defaults are Arial at 10 pt (sz counts half-points, hence 20), Italian language and no
// paragraph spacing. Each custom style is based on Normal and writes only the properties that were
// set, so the rest inherit.
std::string DocxWriter::StylesXml() const {
    std::string out = kXmlHead;
    out += std::string("<w:styles ") + kW + ">";
    out += "<w:docDefaults><w:rPrDefault><w:rPr>"
           "<w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\" w:eastAsia=\"Arial\" w:cs=\"Arial\"/>"
           "<w:sz w:val=\"20\"/><w:szCs w:val=\"20\"/><w:lang w:val=\"it-IT\"/>"
           "</w:rPr></w:rPrDefault><w:pPrDefault><w:pPr>"
           "<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>"
           "</w:pPr></w:pPrDefault></w:docDefaults>";
    out += "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\">"
           "<w:name w:val=\"Normal\"/><w:qFormat/></w:style>";
    out += "<w:style w:type=\"table\" w:default=\"1\" w:styleId=\"TableNormal\">"
           "<w:name w:val=\"Normal Table\"/><w:tblPr><w:tblInd w:w=\"0\" w:type=\"dxa\"/>"
           "<w:tblCellMar><w:top w:w=\"0\" w:type=\"dxa\"/><w:left w:w=\"108\" w:type=\"dxa\"/>"
           "<w:bottom w:w=\"0\" w:type=\"dxa\"/><w:right w:w=\"108\" w:type=\"dxa\"/>"
           "</w:tblCellMar></w:tblPr></w:style>";
    for (const Style& s : styles_) {
        out += "<w:style w:type=\"paragraph\" w:customStyle=\"1\"" + Attr("w:styleId", s.id) + ">";
        out += "<w:name" + Attr("w:val", XmlText(s.name)) + "/><w:basedOn w:val=\"Normal\"/>";
        if (s.nextNormal) {
            out += "<w:next w:val=\"Normal\"/>";
        }
        out += "<w:qFormat/><w:pPr>";
        if (s.spaceBefore || s.spaceAfter) {
            out += "<w:spacing";
            if (s.spaceBefore) {
                out += Attr("w:before", Twips(*s.spaceBefore));
            }
            if (s.spaceAfter) {
                out += Attr("w:after", Twips(*s.spaceAfter));
            }
            out += "/>";
        }
        if (s.leftIndent || s.firstLineIndent) {
            out += "<w:ind";
            if (s.leftIndent) {
                out += Attr("w:left", Twips(*s.leftIndent));
            }
            if (s.firstLineIndent) {
                // A negative first-line indent becomes a hanging indent: -18 pt is written as
                // w:hanging 360.
                out += *s.firstLineIndent < 0 ? Attr("w:hanging", Twips(-*s.firstLineIndent))
                                              : Attr("w:firstLine", Twips(*s.firstLineIndent));
            }
            out += "/>";
        }
        if (s.alignment) {
            out += std::string("<w:jc w:val=\"") + JcValue(*s.alignment) + "\"/>";
        }
        out += "</w:pPr><w:rPr>";
        if (s.font) {
            const std::string f = XmlText(*s.font);
            out += "<w:rFonts" + Attr("w:ascii", f) + Attr("w:hAnsi", f) + Attr("w:cs", f) + "/>";
        }
        if (s.bold) {
            // An explicit false is written as val 0 so that it overrides what the style inherits;
            // an unset optional writes nothing.
            out += *s.bold ? "<w:b/><w:bCs/>" : "<w:b w:val=\"0\"/><w:bCs w:val=\"0\"/>";
        }
        if (s.italic) {
            out += *s.italic ? "<w:i/><w:iCs/>" : "<w:i w:val=\"0\"/><w:iCs w:val=\"0\"/>";
        }
        if (s.size) {
            // Size is in half-points, rounded: 11.5 pt gives 23.
            const int half = static_cast<int>(std::lround(*s.size * 2));
            out += "<w:sz" + Attr("w:val", half) + "/><w:szCs" + Attr("w:val", half) + "/>";
        }
        out += "</w:rPr></w:style>";
    }
    out += "</w:styles>";
    return out;
}

std::string DocxWriter::SettingsXml() const {
    // An item counts as on only when it was set to a nonzero value; unset items leave their
    // element out.
    auto on = [this](PageSetupItem item) {
        auto it = pageSetup_.find(item);
        return it != pageSetup_.end() && it->second != 0;
    };
    std::string out = kXmlHead;
    out += std::string("<w:settings ") + kW + "><w:zoom w:percent=\"100\"/>";
    if (on(PageSetupItem::MirrorMargins)) {
        out += "<w:mirrorMargins/>";
    }
    if (on(PageSetupItem::GutterOnTop)) {
        out += "<w:gutterAtTop/>";
    }
    if (!showSpelling_) {
        out += "<w:hideSpellingErrors/>";
    }
    if (!showGrammar_) {
        out += "<w:hideGrammaticalErrors/>";
    }
    out += "<w:defaultTabStop w:val=\"708\"/>";
    if (on(PageSetupItem::OddAndEvenPagesHeaderFooter)) {
        out += "<w:evenAndOddHeaders/>";
    }
    if (on(PageSetupItem::BookFoldPrinting)) {
        out += "<w:bookFoldPrinting/>";
        // The sheet count is written only while book-fold printing is on.
        auto it = pageSetup_.find(PageSetupItem::BookFoldPrintingSheets);
        if (it != pageSetup_.end()) {
            out += "<w:bookFoldPrintingSheets" + Attr("w:val", static_cast<int>(it->second)) + "/>";
        }
    }
    if (on(PageSetupItem::TwoPagesOnOne)) {
        out += "<w:printTwoOnOne/>";
    }
    out += "<w:characterSpacingControl w:val=\"doNotCompress\"/></w:settings>";
    return out;
}

// A property that was never set still produces its element, left empty.
std::string DocxWriter::CoreXml() const {
    auto property = [this](const char* name) {
        auto it = properties_.find(name);
        return it == properties_.end() ? std::string() : XmlText(it->second);
    };
    std::string out = kXmlHead;
    out += "<cp:coreProperties "
           "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
           "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
           "xmlns:dcterms=\"http://purl.org/dc/terms/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">";
    out += "<dc:title>" + property("Title") + "</dc:title>";
    out += "<dc:subject>" + property("Subject") + "</dc:subject>";
    out += "<dc:creator>" + property("Author") + "</dc:creator>";
    out += "<dc:description>" + property("Comments") + "</dc:description>";
    out += "</cp:coreProperties>";
    return out;
}

std::string DocxWriter::AppXml() const {
    std::string out = kXmlHead;
    out += "<Properties "
           "xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\">"
           "<Application>Stampatest</Application><DocSecurity>0</DocSecurity></Properties>";
    return out;
}

// Eight parts: content types and package relationships point to the main document and the two
// property parts, and the document's relationships point to styles and settings. A new part needs
// entries in these lists to be found.
std::vector<std::pair<std::string, std::string>> DocxWriter::Parts() const {
    const std::string contentTypes =
        std::string(kXmlHead) +
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
        "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
        "<Override PartName=\"/word/styles.xml\" ContentType=\"application/"
        "vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
        "<Override PartName=\"/word/settings.xml\" ContentType=\"application/"
        "vnd.openxmlformats-officedocument.wordprocessingml.settings+xml\"/>"
        "<Override PartName=\"/docProps/core.xml\" "
        "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
        "<Override PartName=\"/docProps/app.xml\" ContentType=\"application/"
        "vnd.openxmlformats-officedocument.extended-properties+xml\"/>"
        "</Types>";
    const std::string rels =
        std::string(kXmlHead) +
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/officeDocument\" Target=\"word/document.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/package/2006/"
        "relationships/metadata/core-properties\" Target=\"docProps/core.xml\"/>"
        "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/extended-properties\" Target=\"docProps/app.xml\"/>"
        "</Relationships>";
    const std::string documentRels =
        std::string(kXmlHead) +
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/styles\" Target=\"styles.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/settings\" Target=\"settings.xml\"/>"
        "</Relationships>";
    return {{"[Content_Types].xml", contentTypes}, {"_rels/.rels", rels},
            {"word/document.xml", DocumentXml()},  {"word/_rels/document.xml.rels", documentRels},
            {"word/styles.xml", StylesXml()},      {"word/settings.xml", SettingsXml()},
            {"docProps/core.xml", CoreXml()},      {"docProps/app.xml", AppXml()}};
}

void DocxWriter::SaveAs(const std::filesystem::path& path) const {
    // The parts are held for the whole call, because zip_source_buffer takes no ownership and
    // reads the buffers only when zip_close writes the archive.
    const auto parts = Parts();
    int error = 0;
    // ZIP_EXCL makes opening fail when the file already exists; SaveNewDocument catches that
    // failure and moves on to the next name.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
    if (!archive) {
        zip_error_t e;
        zip_error_init_with_code(&e, error);
        const std::string description = zip_error_strerror(&e);
        zip_error_fini(&e);
        throw DocumentError(error == ZIP_ER_EXISTS ? 58 : 75, "impossibile creare " +
                                                                  Utf8ToCp1252(path.string()) +
                                                                  ": " + description);
    }
    for (const auto& [name, content] : parts) {
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            // A source that zip_file_add refused still belongs to the caller and is freed here;
            // zip_discard then drops the archive without writing it.
            if (source) {
                zip_source_free(source);
            }
            const std::string description = zip_strerror(archive);
            zip_discard(archive);
            throw DocumentError(75, "impossibile scrivere " + Utf8ToCp1252(path.string()) + ": " +
                                        description);
        }
    }
    // The file is written at close, so a failure here may leave a partial file, which is removed
    // before raising.
    if (zip_close(archive) < 0) {
        const std::string description = zip_strerror(archive);
        zip_discard(archive);
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        throw DocumentError(75, "impossibile scrivere " + Utf8ToCp1252(path.string()) + ": " +
                                    description);
    }
}

} // namespace sq::wizard
