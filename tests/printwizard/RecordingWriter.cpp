/*
 * Wraps a DocxWriter that does the real work and appends one short line per call to a log vector
 * owned by the caller; the log is held by reference, so it must outlive the writer. Each method
 * notes first and then forwards to `inner`, except End and ColumnCount, which call `inner` first
 * so their line follows the real call and can carry its result. Style, paragraph and table handles
 * are left out of the lines, so a log compares the content of a run rather than the handle numbers
 * the inner writer hands out.
 */
#include "RecordingWriter.h"

#include <cstdio>

namespace sq::test {

using namespace wizard;

std::string Num(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string s = buffer;
    // The loop stops at the decimal point at the latest, because "%.2f" always writes one, so
    // integer digits such as the zeros of "10.00" survive as "10".
    while (s.back() == '0') {
        s.pop_back();
    }
    // Drops the point left behind once every decimal was a zero.
    if (s.back() == '.') {
        s.pop_back();
    }
    // A small negative such as -0.001 prints as "-0.00" and trims to "-0", which is written as "0"
    // so it matches a plain zero.
    return s == "-0" ? "0" : s;
}

void RecordingWriter::NewDocument() {
    Note("NewDocument");
    inner.NewDocument();
}
int RecordingWriter::AddStyle(const std::string& name) {
    Note("AddStyle " + name);
    return inner.AddStyle(name);
}
void RecordingWriter::SetStyleFontName(int style, const std::string& font) {
    Note("Font " + font);
    inner.SetStyleFontName(style, font);
}
void RecordingWriter::SetStyleBold(int style, bool bold) {
    // std::to_string takes the bool as an int, so the line reads "Bold 1" or "Bold 0"; the other
    // flag lines follow the same form.
    Note("Bold " + std::to_string(bold));
    inner.SetStyleBold(style, bold);
}
void RecordingWriter::SetStyleSize(int style, double points) {
    Note("Size " + Num(points));
    inner.SetStyleSize(style, points);
}
void RecordingWriter::SetStyleItalic(int style, bool italic) {
    Note("Italic " + std::to_string(italic));
    inner.SetStyleItalic(style, italic);
}
void RecordingWriter::SetStyleSpaceBefore(int style, double points) {
    Note("SpaceBefore " + Num(points));
    inner.SetStyleSpaceBefore(style, points);
}
void RecordingWriter::SetStyleSpaceAfter(int style, double points) {
    Note("SpaceAfter " + Num(points));
    inner.SetStyleSpaceAfter(style, points);
}
void RecordingWriter::SetStyleLeftIndent(int style, double points) {
    Note("LeftIndent " + Num(points));
    inner.SetStyleLeftIndent(style, points);
}
void RecordingWriter::SetStyleFirstLineIndent(int style, double points) {
    Note("FirstLineIndent " + Num(points));
    inner.SetStyleFirstLineIndent(style, points);
}
void RecordingWriter::SetStyleAlignment(int style, Alignment alignment) {
    // The enum is logged by its integer value, so the expected lines depend on the order of
    // Alignment's enumerators.
    Note("Alignment " + std::to_string(static_cast<int>(alignment)));
    inner.SetStyleAlignment(style, alignment);
}
void RecordingWriter::SetStyleNextNormal(int style) {
    Note("NextNormal");
    inner.SetStyleNextNormal(style);
}
void RecordingWriter::SetPageSetup(PageSetupItem item, double value) {
    Note("PageSetup " + std::to_string(static_cast<int>(item)) + " " + Num(value));
    inner.SetPageSetup(item, value);
}
void RecordingWriter::SetDocumentProperty(const std::string& name, const std::string& value) {
    // Only the property name is logged; its value is forwarded but kept out of the line.
    Note("Property " + name);
    inner.SetDocumentProperty(name, value);
}
void RecordingWriter::SetShowGrammaticalErrors(bool show) {
    Note("ShowGrammaticalErrors " + std::to_string(show));
    inner.SetShowGrammaticalErrors(show);
}
void RecordingWriter::SetShowSpellingErrors(bool show) {
    Note("ShowSpellingErrors " + std::to_string(show));
    inner.SetShowSpellingErrors(show);
}
int RecordingWriter::AddParagraph() {
    Note("AddParagraph");
    return inner.AddParagraph();
}
void RecordingWriter::InsertBefore(int paragraph, const std::string& text) {
    Note("InsertBefore " + text);
    inner.InsertBefore(paragraph, text);
}
void RecordingWriter::SetParagraphStyle(int paragraph, const std::string& style) {
    Note("Style " + style);
    inner.SetParagraphStyle(paragraph, style);
}
void RecordingWriter::InsertPageBreak(int paragraph) {
    Note("PageBreak");
    inner.InsertPageBreak(paragraph);
}
int RecordingWriter::End() {
    // The inner call comes first, so "End" is noted only once the inner writer has returned.
    const int end = inner.End();
    Note("End");
    return end;
}
int RecordingWriter::ConvertToTable(int start, int end, char separator) {
    // The separator itself is not logged, only whether it is a tab.
    Note(std::string("ConvertToTable ") + (separator == '\t' ? "tab" : "other"));
    return inner.ConvertToTable(start, end, separator);
}
void RecordingWriter::SetTablePadding(int table, CellSide side, double points) {
    // The names are picked by CellSide's integer value, so they match only while the enum counts 0
    // to 3 in the order Top, Bottom, Left, Right.
    const char* sides[] = {"Top", "Bottom", "Left", "Right"};
    Note(std::string("Padding ") + sides[static_cast<int>(side)] + " " + Num(points));
    inner.SetTablePadding(table, side, points);
}
void RecordingWriter::SetTableSpacing(int table, double points) {
    Note("Spacing " + Num(points));
    inner.SetTableSpacing(table, points);
}
void RecordingWriter::SetRowsAllowBreakAcrossPages(int table, bool allow) {
    Note("AllowBreakAcrossPages " + std::to_string(allow));
    inner.SetRowsAllowBreakAcrossPages(table, allow);
}
void RecordingWriter::SetAllowAutoFit(int table, bool allow) {
    Note("AllowAutoFit " + std::to_string(allow));
    inner.SetAllowAutoFit(table, allow);
}
void RecordingWriter::AutoFitBehavior(int table, int behavior) {
    Note("AutoFitBehavior " + std::to_string(behavior));
    inner.AutoFitBehavior(table, behavior);
}
int RecordingWriter::ColumnCount(int table) {
    // Logs the count the inner writer reports, so a test also sees how many columns the converted
    // table really has.
    const int count = inner.ColumnCount(table);
    Note("ColumnCount " + std::to_string(count));
    return count;
}
void RecordingWriter::SetColumnWidth(int table, int column, double points, int rule) {
    // Column, width and rule go into one line, for example "Width 2 85.5 1".
    Note("Width " + std::to_string(column) + " " + Num(points) + " " + std::to_string(rule));
    inner.SetColumnWidth(table, column, points, rule);
}
void RecordingWriter::SetBorderLineStyle(int table, Border border, int lineStyle) {
    Note("Border " + std::to_string(static_cast<int>(border)) + " style " +
         std::to_string(lineStyle));
    inner.SetBorderLineStyle(table, border, lineStyle);
}
void RecordingWriter::SetBorderLineWidth(int table, Border border, int width) {
    Note("Border " + std::to_string(static_cast<int>(border)) + " width " + std::to_string(width));
    inner.SetBorderLineWidth(table, border, width);
}
void RecordingWriter::SetBorderColour(int table, Border border, int colour) {
    Note("Border " + std::to_string(static_cast<int>(border)) + " colour " +
         std::to_string(colour));
    inner.SetBorderColour(table, border, colour);
}
void RecordingWriter::SetBorderShadow(int table, bool shadow) {
    Note("Shadow " + std::to_string(shadow));
    inner.SetBorderShadow(table, shadow);
}
void RecordingWriter::SelectColumn(int table, int column) {
    Note("SelectColumn " + std::to_string(column));
    inner.SelectColumn(table, column);
}
void RecordingWriter::SelectRow(int table, int row) {
    Note("SelectRow " + std::to_string(row));
    inner.SelectRow(table, row);
}
void RecordingWriter::SelectRange(int start, int end) {
    Note("SelectRange " + std::to_string(start) + " " + std::to_string(end));
    inner.SelectRange(start, end);
}
void RecordingWriter::SetSelectionStyle(const std::string& style) {
    Note("SelectionStyle " + style);
    inner.SetSelectionStyle(style);
}
void RecordingWriter::SetSelectionAlignment(Alignment alignment) {
    Note("SelectionAlignment " + std::to_string(static_cast<int>(alignment)));
    inner.SetSelectionAlignment(alignment);
}
void RecordingWriter::SetVisible(bool visible) {
    Note("Visible " + std::to_string(visible));
    inner.SetVisible(visible);
}
void RecordingWriter::MarkTemplateSaved() {
    Note("TemplateSaved");
    inner.MarkTemplateSaved();
}

} // namespace sq::test
