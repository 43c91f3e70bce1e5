// What the printed-test builder asks of a word processor: a new document, paragraph styles,
// paragraphs appended at the end, tables made from appended rows, page set-up and document
// properties. The builder knows only this interface; the real writer makes a .docx file, and
// tests record the calls.
//
// Positions count characters as a word processor does: every paragraph takes its text plus
// one mark, and a new document holds one empty paragraph (so its end is 1). Handles of
// styles, paragraphs and tables are the numbers the writer returned.
#pragma once

#include <stdexcept>
#include <string>

namespace sq::wizard {

// A failed operation, with a number the building page shows to the user.
class DocumentError : public std::runtime_error {
public:
    DocumentError(int number, const std::string& description)
        : std::runtime_error(description), number_(number) {}
    int Number() const { return number_; }

private:
    int number_;
};

// The word processor could not be reached (the document could not be shown).
inline constexpr int kErrNoWordProcessor = 429;
// A name, handle or argument the document does not know.
inline constexpr int kErrBadArgument = 5;

enum class Alignment { Left = 0, Center = 1, Right = 2, Justify = 3 };

enum class PageSetupItem {
    Orientation, // 0 portrait
    PageWidth,   // points
    PageHeight,
    TopMargin,
    BottomMargin,
    LeftMargin,
    RightMargin,
    Gutter,
    GutterOnTop, // 0 at the left
    HeaderDistance,
    FooterDistance,
    LineNumbering, // 0 off
    FirstPageTray, // 0 the printer's default
    OtherPagesTray,
    SectionStart, // 2 new page
    OddAndEvenPagesHeaderFooter,
    DifferentFirstPageHeaderFooter,
    VerticalAlignment, // 0 top
    SuppressEndnotes,
    MirrorMargins,
    TwoPagesOnOne,
    BookFoldPrinting,
    BookFoldPrintingSheets,
};

enum class CellSide { Top, Bottom, Left, Right };

// Border indexes as the word processor numbers them.
enum class Border {
    Top = -1,
    Left = -2,
    Bottom = -3,
    Right = -4,
    InsideHorizontal = -5,
    InsideVertical = -6,
    DiagonalDown = -7,
    DiagonalUp = -8,
};
inline constexpr int kLineStyleNone = 0;
inline constexpr int kLineStyleSingle = 1;
inline constexpr int kLineWidth050pt = 4;
inline constexpr int kColourAutomatic = -16777216;
inline constexpr int kAutoFitContent = 1;

inline double CentimetersToPoints(double cm) {
    return cm * 72.0 / 2.54;
}

class IDocumentWriter {
public:
    virtual ~IDocumentWriter() = default;

    virtual void NewDocument() = 0;

    // A new paragraph style; a name already in the document fails.
    virtual int AddStyle(const std::string& name) = 0;
    virtual void SetStyleFontName(int style, const std::string& font) = 0;
    virtual void SetStyleBold(int style, bool bold) = 0;
    virtual void SetStyleSize(int style, double points) = 0;
    virtual void SetStyleItalic(int style, bool italic) = 0;
    virtual void SetStyleSpaceBefore(int style, double points) = 0;
    virtual void SetStyleSpaceAfter(int style, double points) = 0;
    virtual void SetStyleLeftIndent(int style, double points) = 0;
    virtual void SetStyleFirstLineIndent(int style, double points) = 0;
    virtual void SetStyleAlignment(int style, Alignment alignment) = 0;
    // The paragraph typed after one of this style has the normal style.
    virtual void SetStyleNextNormal(int style) = 0;

    // Lengths in points, switches as 0 and 1, the rest as the item says.
    virtual void SetPageSetup(PageSetupItem item, double value) = 0;
    // "Subject", "Author", "Comments"; texts in Windows-1252.
    virtual void SetDocumentProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetShowGrammaticalErrors(bool show) = 0;
    virtual void SetShowSpellingErrors(bool show) = 0;

    // A new empty paragraph at the end of the document.
    virtual int AddParagraph() = 0;
    // Text (Windows-1252) at the start of the paragraph.
    virtual void InsertBefore(int paragraph, const std::string& text) = 0;
    virtual void SetParagraphStyle(int paragraph, const std::string& style) = 0;
    virtual void InsertPageBreak(int paragraph) = 0;
    virtual int End() = 0;

    // The paragraphs that begin after `start` and before `end` become one table, one row
    // each, cells split at `separator`; rows with fewer cells are padded with empty ones.
    virtual int ConvertToTable(int start, int end, char separator) = 0;
    virtual void SetTablePadding(int table, CellSide side, double points) = 0;
    virtual void SetTableSpacing(int table, double points) = 0;
    virtual void SetRowsAllowBreakAcrossPages(int table, bool allow) = 0;
    virtual void SetAllowAutoFit(int table, bool allow) = 0;
    virtual void AutoFitBehavior(int table, int behavior) = 0;
    virtual int ColumnCount(int table) = 0;
    // Width of every cell of the column; `rule` 0 leaves the other columns as they are.
    virtual void SetColumnWidth(int table, int column, double points, int rule) = 0;
    virtual void SetBorderLineStyle(int table, Border border, int lineStyle) = 0;
    virtual void SetBorderLineWidth(int table, Border border, int width) = 0;
    virtual void SetBorderColour(int table, Border border, int colour) = 0;
    virtual void SetBorderShadow(int table, bool shadow) = 0;

    // The selection: a column or a row of a table (1-based), or a plain range.
    virtual void SelectColumn(int table, int column) = 0;
    virtual void SelectRow(int table, int row) = 0;
    virtual void SelectRange(int start, int end) = 0;
    virtual void SetSelectionStyle(const std::string& style) = 0;
    virtual void SetSelectionAlignment(Alignment alignment) = 0;

    // Shows the document to the user.
    virtual void SetVisible(bool visible) = 0;
    virtual void MarkTemplateSaved() = 0;
};

} // namespace sq::wizard
