// The document writer that makes a real word-processor file: WordprocessingML parts
// (document, styles, settings, core and extended properties, content types, relationships)
// in a zip container. It keeps the document in memory as the builder assembles it and writes
// the file on demand.
#pragma once

#include "printwizard/IDocumentWriter.h"

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sq::wizard {

class DocxWriter : public IDocumentWriter {
public:
    // What showing the document does: typically save it and open it for the user. It reports
    // failure by raising DocumentError.
    using ShowFn = std::function<void(const DocxWriter&)>;
    explicit DocxWriter(ShowFn show = {});

    void NewDocument() override;
    int AddStyle(const std::string& name) override;
    void SetStyleFontName(int style, const std::string& font) override;
    void SetStyleBold(int style, bool bold) override;
    void SetStyleSize(int style, double points) override;
    void SetStyleItalic(int style, bool italic) override;
    void SetStyleSpaceBefore(int style, double points) override;
    void SetStyleSpaceAfter(int style, double points) override;
    void SetStyleLeftIndent(int style, double points) override;
    void SetStyleFirstLineIndent(int style, double points) override;
    void SetStyleAlignment(int style, Alignment alignment) override;
    void SetStyleNextNormal(int style) override;
    void SetPageSetup(PageSetupItem item, double value) override;
    void SetDocumentProperty(const std::string& name, const std::string& value) override;
    void SetShowGrammaticalErrors(bool show) override;
    void SetShowSpellingErrors(bool show) override;
    int AddParagraph() override;
    void InsertBefore(int paragraph, const std::string& text) override;
    void SetParagraphStyle(int paragraph, const std::string& style) override;
    void InsertPageBreak(int paragraph) override;
    int End() override;
    int ConvertToTable(int start, int end, char separator) override;
    void SetTablePadding(int table, CellSide side, double points) override;
    void SetTableSpacing(int table, double points) override;
    void SetRowsAllowBreakAcrossPages(int table, bool allow) override;
    void SetAllowAutoFit(int table, bool allow) override;
    void AutoFitBehavior(int table, int behavior) override;
    int ColumnCount(int table) override;
    void SetColumnWidth(int table, int column, double points, int rule) override;
    void SetBorderLineStyle(int table, Border border, int lineStyle) override;
    void SetBorderLineWidth(int table, Border border, int width) override;
    void SetBorderColour(int table, Border border, int colour) override;
    void SetBorderShadow(int table, bool shadow) override;
    void SelectColumn(int table, int column) override;
    void SelectRow(int table, int row) override;
    void SelectRange(int start, int end) override;
    void SetSelectionStyle(const std::string& style) override;
    void SetSelectionAlignment(Alignment alignment) override;
    void SetVisible(bool visible) override;
    void MarkTemplateSaved() override;

    // The parts of the package, by their names in the zip.
    std::vector<std::pair<std::string, std::string>> Parts() const;

    // Writes the package at `path`, which must not exist yet; DocumentError otherwise.
    void SaveAs(const std::filesystem::path& path) const;

private:
    struct Style {
        std::string name;
        std::string id;
        std::optional<std::string> font;
        std::optional<bool> bold, italic;
        std::optional<double> size, spaceBefore, spaceAfter, leftIndent, firstLineIndent;
        std::optional<Alignment> alignment;
        bool nextNormal = false;
    };
    struct Paragraph {
        std::string text; // Windows-1252
        int style = -1;
        bool pageBreak = false;
        bool alive = true; // false once it has become a table row
    };
    struct Cell {
        std::string text;
        int style = -1;
        std::optional<Alignment> alignment;
        std::optional<double> width; // points
    };
    struct BorderLine {
        std::optional<int> lineStyle, width, colour;
    };
    struct Table {
        std::vector<std::vector<Cell>> rows;
        int columns = 0;
        int length = 0; // positions the table takes
        std::array<std::optional<double>, 4> padding;
        std::optional<double> spacing;
        bool allowBreakAcrossPages = true;
        bool allowAutoFit = true;
        bool fitContents = false;
        std::map<int, BorderLine> borders;
    };
    struct Block {
        bool isTable = false;
        int index = 0; // into paragraphs_ or tables_
    };

    Style& StyleAt(int style);
    Paragraph& ParagraphAt(int paragraph);
    Table& TableAt(int table);
    int StyleByName(const std::string& name) const;
    int BlockLength(const Block& block) const;
    std::vector<int> ColumnWidthsTwips(const Table& table) const;
    double TextWidthPoints() const;

    std::string DocumentXml() const;
    std::string StylesXml() const;
    std::string SettingsXml() const;
    std::string CoreXml() const;
    std::string AppXml() const;
    void WriteParagraph(std::string& out, const std::string& text, int style,
                        std::optional<Alignment> alignment, bool pageBreak) const;
    void WriteTable(std::string& out, const Table& table) const;

    ShowFn show_;
    bool open_ = false;
    std::vector<Style> styles_;
    std::vector<Paragraph> paragraphs_;
    std::vector<Table> tables_;
    std::vector<Block> blocks_;
    int end_ = 0;
    std::map<PageSetupItem, double> pageSetup_;
    std::map<std::string, std::string> properties_;
    bool showGrammar_ = true;
    bool showSpelling_ = true;
    // The selection: a table column, a table row, or nothing (a plain range).
    int selectedTable_ = -1;
    int selectedColumn_ = 0;
    int selectedRow_ = 0;
};

// Text as XML character data: Windows-1252 to UTF-8, the five markup characters escaped, and
// the control characters that XML cannot hold dropped.
std::string XmlText(std::string_view cp1252);

} // namespace sq::wizard
