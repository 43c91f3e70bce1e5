// A document writer for tests: it does what the real writer does and also notes every
// operation, in order, as a short line ("AddStyle Domanda", "Size 8", "InsertBefore 1. ...").
// The builder's events can be noted in the same list, so their place among the operations
// shows.
#pragma once

#include "printwizard/DocxWriter.h"

#include <string>
#include <vector>

namespace sq::test {

class RecordingWriter : public wizard::IDocumentWriter {
public:
    explicit RecordingWriter(std::vector<std::string>& log) : log_(log) {}

    wizard::DocxWriter inner;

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
    void SetStyleAlignment(int style, wizard::Alignment alignment) override;
    void SetStyleNextNormal(int style) override;
    void SetPageSetup(wizard::PageSetupItem item, double value) override;
    void SetDocumentProperty(const std::string& name, const std::string& value) override;
    void SetShowGrammaticalErrors(bool show) override;
    void SetShowSpellingErrors(bool show) override;
    int AddParagraph() override;
    void InsertBefore(int paragraph, const std::string& text) override;
    void SetParagraphStyle(int paragraph, const std::string& style) override;
    void InsertPageBreak(int paragraph) override;
    int End() override;
    int ConvertToTable(int start, int end, char separator) override;
    void SetTablePadding(int table, wizard::CellSide side, double points) override;
    void SetTableSpacing(int table, double points) override;
    void SetRowsAllowBreakAcrossPages(int table, bool allow) override;
    void SetAllowAutoFit(int table, bool allow) override;
    void AutoFitBehavior(int table, int behavior) override;
    int ColumnCount(int table) override;
    void SetColumnWidth(int table, int column, double points, int rule) override;
    void SetBorderLineStyle(int table, wizard::Border border, int lineStyle) override;
    void SetBorderLineWidth(int table, wizard::Border border, int width) override;
    void SetBorderColour(int table, wizard::Border border, int colour) override;
    void SetBorderShadow(int table, bool shadow) override;
    void SelectColumn(int table, int column) override;
    void SelectRow(int table, int row) override;
    void SelectRange(int start, int end) override;
    void SetSelectionStyle(const std::string& style) override;
    void SetSelectionAlignment(wizard::Alignment alignment) override;
    void SetVisible(bool visible) override;
    void MarkTemplateSaved() override;

private:
    void Note(std::string line) { log_.push_back(std::move(line)); }
    std::vector<std::string>& log_;
};

// A number as the log writes it: up to two decimals, no trailing zeros.
std::string Num(double value);

} // namespace sq::test
