/*
 * Builds a printable multiple-choice test through an IDocumentWriter made by the factory.
 * Questions come from a session file plus the bank it names. Build creates the styles and page
 * layout, writes the questions as paragraph rows (Formato 1) or as a table (Formato 2), then adds
 * the answer grid on a new page. quesiti_ starts empty, so questions appear only after
 * CaricaQuesitiDaSessione has filled it. Steps that only dress the document swallow their errors;
 * writing and table steps let errors through. Progress goes to the optional OnSetMax and
 * OnSetCurrent callbacks.
 */
#include "printwizard/CStampatest.h"

#include "bank/ParseNumber.h"
#include "bank/TextFields.h"
#include "bank/cDocumento.h"
#include "platform/Places.h"
#include "platform/TextFile.h"
#include "shell/SessionFile.h"

#include <string_view>
#include <vector>

namespace sq::wizard {

namespace {

// A step whose failure leaves the document as it was and goes on with the next one.
template <typename Fn> void Tolerant(Fn&& step) {
    // Only std::exception and its subclasses are caught; any other thrown type still escapes the
    // step.
    try {
        step();
    } catch (const std::exception&) {
    }
}

// Describes one paragraph style to create. Each set* flag says whether the values before it are
// applied; when a flag is false, that property is left at the writer's default.
struct StyleDef {
    const char* name;
    double size;
    bool bold;
    bool italic; // written only for the styles that ask for it
    bool setItalic;
    Alignment alignment;
    bool setAlignment;
    double leftIndent, firstLineIndent;
    bool setIndents;
    double spaceBefore, spaceAfter;
    bool setSpacing;
};

// In creation order; the layout-specific ones are taken for their layout only.
constexpr StyleDef kTitolo{
    "Titolo documento", 16, false, false, false, Alignment::Left, false, 0, 0, false, 0, 14, true};
constexpr StyleDef kRows[] = {
    {"Domanda", 8, true, false, false, Alignment::Justify, true, 0, 0, true, 6, 1, true},
    {"Risposta", 8, false, false, false, Alignment::Left, true, 24, -11.5, true, 0, 1, true},
};
// Styles for Formato 2. Domanda and Risposta reuse the Formato 1 names with table values, so only
// one of the two sets is created for any document.
constexpr StyleDef kTable[] = {
    {"HeaderTab", 10, true, false, false, Alignment::Center, true, 0, 0, false, 0, 0, false},
    {"NumeroDom", 8, false, false, false, Alignment::Left, true, 0, 0, false, 0, 0, false},
    {"Domanda", 8, false, false, false, Alignment::Left, true, 0, 0, false, 0, 0, false},
    {"Risposta", 8, false, true, true, Alignment::Left, true, 0, 0, false, 0, 0, false},
};
// Grid styles are created for every Formato, because the answer grid is always written.
constexpr StyleDef kGrid[] = {
    {"Griglia domanda", 8, false, false, false, Alignment::Left, true, 0, 0, false, 0, 0, false},
    {"Griglia risposta", 8, false, true, true, Alignment::Left, true, 0, 0, false, 0, 0, false},
};

// Indexed by answer number minus one: answer 1 is "A" and answer 5 is "E".
constexpr const char* kLetters[] = {"A", "B", "C", "D", "E"};

} // namespace

// Each CR and LF becomes one space, so a CRLF pair becomes two spaces. A question stays one
// paragraph, and a table row gains no breaks beyond its own.
std::string FlattenLineBreaks(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return text;
}

CStampatest::CStampatest(WriterFactory factory)
    : factory_(std::move(factory)), quesiti_(std::make_shared<cQuesiti>()) {}

void CStampatest::CaricaQuesitiDaSessione(const std::filesystem::path& sNomeFile, bool bShuffle) {
    // The collection is replaced before reading, so a failed or ignored file leaves it empty
    // rather than holding earlier questions.
    quesiti_ = std::make_shared<cQuesiti>();
    quesiti_->SetNumRisposte(5);
    std::string text;
    if (!ReadWholeFile(sNomeFile, text, nullptr, kMaxSessionFile)) {
        throw HandOffReadError("file non leggibile");
    }
    std::vector<std::string_view> lines;
    ForEachLine(text, [&lines](std::string_view line) { lines.push_back(line); });
    // Lines are counted from 1: line(1) is lines[0]. Asking past the last line throws, so a
    // three-line file fails when the fourth line is requested.
    auto line = [&lines](std::size_t number) {
        if (number > lines.size()) {
            throw HandOffReadError("riga " + std::to_string(number) + " mancante");
        }
        return lines[number - 1];
    };
    // A file whose first line is not the session tag is ignored without error, and the collection
    // stays empty.
    if (line(1) != kSessionTag) {
        return;
    }
    const auto settings = SplitFields(line(2), '|');
    // The third field (index 2) names the bank file, so fewer than three fields is an error.
    if (settings.size() < 3) {
        throw HandOffReadError("impostazioni incomplete");
    }
    // Only a name: the bank is looked up where the trainer keeps its banks, whatever the file says.
    const std::filesystem::path bankName =
        std::filesystem::path(std::string(TrimBlanks(settings[2]))).filename();
    // The third line is not used, but it must exist, or the call throws like any missing line.
    line(3);
    // The fourth line holds the question codes, separated by ';'.
    const auto codes = SplitFields(line(4), ';');

    cDocumento documento;
    if (!bankName.empty()) {
        documento.LoadFromText(BankPath(bankName.string()));
    }
    for (std::string_view element : codes) {
        const auto code = ParseNumber(element);
        // Elements ParseNumber rejects are skipped silently. By contrast, a parsed code that the
        // bank lacks ends the load.
        if (!code) {
            continue;
        }
        QuesitoPtr q = documento.Quesiti()->ItemByCodice(*code);
        if (!q) {
            throw HandOffReadError("quesito " + std::to_string(*code) + " assente");
        }
        try {
            quesiti_->AddObject(q);
        } catch (const std::exception& e) {
            // Errors from AddObject are raised again as HandOffReadError with the same message, so
            // callers see one error type.
            throw HandOffReadError(e.what());
        }
    }
    // Shuffling over more slots than the bank's questions have would scatter empty answers
    // among the printed ones.
    quesiti_->SetNumRisposte(documento.NumRisposte());
    // Shuffling runs after the answer count is narrowed to the bank's, so only real answers change
    // places.
    if (bShuffle) {
        quesiti_->ShuffleAnswers();
    }
}

// Builds the question line, with an optional number and an optional parenthesised tail. For
// example, n = 3, numbered, all three flags on, topic "Storia", IDGazzetta 120 and Difficolta 2
// gives "3. <text>  (Storia, n.120, **)". With only MostraCodici on it gives "<text>  (n.120)".
std::string CStampatest::TestoDomanda(const cQuesito& q, int n, bool numbered) const {
    std::string t = FlattenLineBreaks(q.VisualDescrizione());
    if (numbered) {
        t = std::to_string(n) + ". " + t;
    }
    if (!MostraArgomenti && !MostraCodici && !MostraDifficolta) {
        return t;
    }
    t += "  (";
    if (MostraArgomenti) {
        t += q.Argomento() ? q.Argomento()->Descrizione : std::string();
        if (MostraCodici || MostraDifficolta) {
            t += ", ";
        }
    }
    if (MostraCodici) {
        t += "n." + std::to_string(q.IDGazzetta);
        if (!MostraDifficolta) {
            return t + ")";
        }
        t += ", ";
    }
    // Only difficulties 1 to 3 become stars, one star per level.
    if (MostraDifficolta && q.Difficolta >= 1 && q.Difficolta <= 3) {
        t += std::string(static_cast<std::size_t>(q.Difficolta), '*');
    }
    return t + ")";
}

// The progress callbacks are optional; when one is unset, that report is dropped.
void CStampatest::SetMax(int n) {
    if (OnSetMax) {
        OnSetMax(n);
    }
}

void CStampatest::SetCurrent(int n) {
    if (OnSetCurrent) {
        OnSetCurrent(n);
    }
}

// Adds a paragraph at the end, puts the text in it and returns the writer's index for it. An empty
// style name leaves the default style, which the table and grid rows keep until their columns are
// styled.
int CStampatest::AppendParagraph(const std::string& text, const std::string& style) {
    const int p = m_oWord->AddParagraph();
    m_oWord->InsertBefore(p, text);
    if (!style.empty()) {
        m_oWord->SetParagraphStyle(p, style);
    }
    return p;
}

// The page break goes into a fresh paragraph at the end of the document.
void CStampatest::AppendPageBreak() {
    m_oWord->InsertPageBreak(m_oWord->AddParagraph());
}

void CStampatest::CreateStyles() {
    // Order: the title style, then the layout's set, then the grid styles. A Formato other than 1
    // or 2 gets only the title and grid styles.
    std::vector<StyleDef> specs{kTitolo};
    if (Formato == 1) {
        specs.insert(specs.end(), std::begin(kRows), std::end(kRows));
    } else if (Formato == 2) {
        specs.insert(specs.end(), std::begin(kTable), std::end(kTable));
    }
    specs.insert(specs.end(), std::begin(kGrid), std::end(kGrid));
    IDocumentWriter& w = *m_oWord;
    for (const StyleDef& s : specs) {
        int style = -1;
        // Each property is its own tolerant step, so one refused setting does not stop the rest.
        // If AddStyle itself fails, style stays -1 and the setters are still called with it.
        Tolerant([&] { style = w.AddStyle(s.name); });
        Tolerant([&] { w.SetStyleFontName(style, "Arial"); });
        Tolerant([&] { w.SetStyleBold(style, s.bold); });
        Tolerant([&] { w.SetStyleSize(style, s.size); });
        if (s.setItalic) {
            Tolerant([&] { w.SetStyleItalic(style, s.italic); });
        }
        if (s.setAlignment) {
            Tolerant([&] { w.SetStyleAlignment(style, s.alignment); });
        }
        if (s.setIndents) {
            Tolerant([&] { w.SetStyleLeftIndent(style, s.leftIndent); });
            Tolerant([&] { w.SetStyleFirstLineIndent(style, s.firstLineIndent); });
        }
        if (s.setSpacing) {
            Tolerant([&] { w.SetStyleSpaceBefore(style, s.spaceBefore); });
            Tolerant([&] { w.SetStyleSpaceAfter(style, s.spaceAfter); });
        }
        // Each style is followed by Normal in the next paragraph.
        Tolerant([&] { w.SetStyleNextNormal(style); });
    }
}

void CStampatest::SetUpPage() {
    // A 21 by 29.7 cm page with 1.2 cm top and bottom margins and 1 cm side margins, in points.
    // The other values are codes passed to the writer as they stand.
    const std::pair<PageSetupItem, double> items[] = {
        {PageSetupItem::Orientation, 0},
        {PageSetupItem::PageWidth, CentimetersToPoints(21)},
        {PageSetupItem::PageHeight, CentimetersToPoints(29.7)},
        {PageSetupItem::TopMargin, CentimetersToPoints(1.2)},
        {PageSetupItem::BottomMargin, CentimetersToPoints(1.2)},
        {PageSetupItem::LeftMargin, CentimetersToPoints(1)},
        {PageSetupItem::RightMargin, CentimetersToPoints(1)},
        {PageSetupItem::Gutter, CentimetersToPoints(0)},
        {PageSetupItem::GutterOnTop, 0},
        {PageSetupItem::HeaderDistance, CentimetersToPoints(1.25)},
        {PageSetupItem::FooterDistance, CentimetersToPoints(1.25)},
        {PageSetupItem::LineNumbering, 0},
        {PageSetupItem::FirstPageTray, 0},
        {PageSetupItem::OtherPagesTray, 0},
        {PageSetupItem::SectionStart, 2},
        {PageSetupItem::OddAndEvenPagesHeaderFooter, 0},
        {PageSetupItem::DifferentFirstPageHeaderFooter, 0},
        {PageSetupItem::VerticalAlignment, 0},
        {PageSetupItem::SuppressEndnotes, 0},
        {PageSetupItem::MirrorMargins, 0},
        {PageSetupItem::TwoPagesOnOne, 0},
        {PageSetupItem::BookFoldPrinting, 0},
        {PageSetupItem::BookFoldPrintingSheets, 1},
    };
    // Settings are applied one by one, so a setting the writer rejects leaves the others in place.
    for (const auto& setting : items) {
        Tolerant([&] { m_oWord->SetPageSetup(setting.first, setting.second); });
    }
    Tolerant([&] { m_oWord->SetDocumentProperty("Subject", "Quiz a risposta multipla"); });
    Tolerant([&] { m_oWord->SetDocumentProperty("Author", "https://www.studiaquiz.example"); });
    Tolerant([&] {
        m_oWord->SetDocumentProperty(
            "Comments", "Documento creato con Stampatest, scaricabile dal sito di Studiaquiz, il "
                        "portale gratuito per la preparazione ai concorsi pubblici.");
    });
    Tolerant([&] { m_oWord->SetShowGrammaticalErrors(false); });
    Tolerant([&] { m_oWord->SetShowSpellingErrors(false); });
}

// Writes each question as a numbered Domanda paragraph followed by five lettered Risposta
// paragraphs. It writes five answers whatever the bank's answer count, and progress advances once
// per question.
void CStampatest::WriteRows() {
    int n = 0;
    for (const QuesitoPtr& q : *quesiti_) {
        ++n;
        SetCurrent(n);
        AppendParagraph(TestoDomanda(*q, n, true), "Domanda");
        for (int lettera = 1; lettera <= 5; ++lettera) {
            AppendParagraph(std::string(kLetters[lettera - 1]) + ") " +
                                FlattenLineBreaks(q->VisualRisposta(lettera)),
                            "Risposta");
        }
    }
}

void CStampatest::WriteTable() {
    IDocumentWriter& w = *m_oWord;
    // Taken before the header row; the range given to ConvertToTable starts one before this
    // position and runs to the new end.
    const int start = w.End();
    // Seven tab-separated fields, matching each question row (number, question, five answers), so
    // every row gets seven cells.
    AppendParagraph("N.\tDomanda\tA\tB\tC\tD\tE", "");
    int n = 0;
    for (const QuesitoPtr& q : *quesiti_) {
        ++n;
        SetCurrent(n);
        // The question is not numbered here, because the number has its own column.
        std::string row = std::to_string(n) + "\t" + TestoDomanda(*q, n, false);
        for (int lettera = 1; lettera <= 5; ++lettera) {
            row += "\t" + FlattenLineBreaks(q->VisualRisposta(lettera));
        }
        AppendParagraph(row, "");
    }
    const int table = w.ConvertToTable(start - 1, w.End(), '\t');
    w.SetTablePadding(table, CellSide::Top, CentimetersToPoints(0.1));
    w.SetTablePadding(table, CellSide::Bottom, CentimetersToPoints(0.1));
    w.SetTablePadding(table, CellSide::Left, CentimetersToPoints(0.12));
    w.SetTablePadding(table, CellSide::Right, CentimetersToPoints(0.12));
    w.SetTableSpacing(table, 0);
    w.SetRowsAllowBreakAcrossPages(table, false);
    // Columns are styled through the selection: column 1 holds the number, 2 the question, and 3
    // to 7 the answers. The first row is styled last, so HeaderTab overrides the column styles
    // there.
    w.SelectColumn(table, 1);
    w.SetSelectionStyle("NumeroDom");
    w.SelectColumn(table, 2);
    w.SetSelectionStyle("Domanda");
    for (int c = 3; c <= 7; ++c) {
        w.SelectColumn(table, c);
        w.SetSelectionStyle("Risposta");
    }
    w.SelectRow(table, 1);
    w.SetSelectionStyle("HeaderTab");
    // The selection is collapsed to the start before fitting the columns to their content.
    w.SelectRange(0, 0);
    w.AutoFitBehavior(table, kAutoFitContent);
    // Outer and inner borders get a single 0.5 pt line in the automatic colour. If one call for a
    // border fails, the rest of that border's calls are skipped.
    constexpr Border kLined[] = {
        Border::Left,          Border::Right, Border::Top, Border::Bottom, Border::InsideHorizontal,
        Border::InsideVertical};
    for (Border b : kLined) {
        Tolerant([&] {
            w.SetBorderLineStyle(table, b, kLineStyleSingle);
            w.SetBorderLineWidth(table, b, kLineWidth050pt);
            w.SetBorderColour(table, b, kColourAutomatic);
        });
    }
    // The diagonal borders are switched off.
    for (Border b : {Border::DiagonalDown, Border::DiagonalUp}) {
        Tolerant([&] { w.SetBorderLineStyle(table, b, kLineStyleNone); });
    }
    Tolerant([&] { w.SetBorderShadow(table, false); });
}

// Lays the correct answers out ten per row as number and letter pairs, so each full row has twenty
// cells. For example, 23 questions give rows for 1 to 10, 11 to 20, and 21 to 23. Progress
// restarts from zero for this pass.
void CStampatest::WriteGrid() {
    IDocumentWriter& w = *m_oWord;
    const int count = quesiti_->Count();
    SetMax(count);
    SetCurrent(0);
    const int start = w.End();
    std::string row;
    int pairs = 0;
    for (int k = 1; k <= count; ++k) {
        const int correct = quesiti_->Item(k)->RispostaCorretta;
        // A correct answer outside 1 to 5 leaves its letter empty but keeps the pair.
        const std::string letter =
            correct >= 1 && correct <= 5 ? kLetters[correct - 1] : std::string();
        row += std::to_string(k) + "\t" + letter + "\t";
        if (++pairs == 10) {
            SetCurrent(k);
            // Drops the trailing tab, so ten pairs make twenty fields rather than twenty-one with
            // an empty last one.
            AppendParagraph(row.substr(0, row.size() - 1), "");
            row.clear();
            pairs = 0;
        }
    }
    // Writes the last, partial row, if any pairs remain.
    if (!row.empty()) {
        AppendParagraph(row.substr(0, row.size() - 1), "");
    }
    SetCurrent(count);

    const int table = w.ConvertToTable(start - 1, w.End(), '\t');
    w.SetTablePadding(table, CellSide::Top, CentimetersToPoints(0.15));
    w.SetTablePadding(table, CellSide::Bottom, CentimetersToPoints(0.15));
    w.SetTablePadding(table, CellSide::Left, CentimetersToPoints(0.12));
    w.SetTablePadding(table, CellSide::Right, CentimetersToPoints(0.12));
    w.SetTableSpacing(table, 0);
    // Unlike the question table, grid rows may break across pages.
    w.SetRowsAllowBreakAcrossPages(table, true);
    // Auto-fit is off, so the fixed column widths set below hold.
    w.SetAllowAutoFit(table, false);
    const int columns = w.ColumnCount(table);
    for (int c = 1; c <= columns; ++c) {
        w.SelectColumn(table, c);
        // Odd columns hold numbers, right-aligned in 32-wide cells; even columns hold letters,
        // left-aligned in 20-wide cells, so each number sits beside its letter.
        if (c % 2 == 1) {
            w.SetSelectionStyle("Griglia domanda");
            w.SetSelectionAlignment(Alignment::Right);
            w.SetColumnWidth(table, c, 32, 0);
        } else {
            w.SetSelectionStyle("Griglia risposta");
            w.SetSelectionAlignment(Alignment::Left);
            w.SetColumnWidth(table, c, 20, 0);
        }
    }
}

// The writer is made on the first Build and reused after that, while each Build starts a new
// document. A factory that returns null raises DocumentError.
void CStampatest::Build() {
    if (!m_oWord) {
        m_oWord = factory_();
        if (!m_oWord) {
            throw DocumentError(kErrNoWordProcessor, "elaboratore di testi non disponibile");
        }
    }
    m_oWord->NewDocument();
    CreateStyles();
    SetUpPage();
    const int count = quesiti_->Count();
    SetMax(count);
    SetCurrent(0);
    if (Formato == 1) {
        WriteRows();
    } else if (Formato == 2) {
        WriteTable();
    }
    // Progress is set to full after the questions; WriteGrid then restarts it for the grid with
    // the same maximum.
    SetCurrent(count);
    // The answer grid always starts on a new page, whatever the Formato, in a paragraph of its own
    // after the break.
    AppendPageBreak();
    AppendParagraph("", "");
    WriteGrid();
    // Only after all writing is the selection moved back to the start, the document shown and the
    // template marked saved.
    m_oWord->SelectRange(0, 0);
    m_oWord->SetVisible(true);
    m_oWord->MarkTemplateSaved();
}

} // namespace sq::wizard
