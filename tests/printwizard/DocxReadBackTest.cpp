// The written document read back as a word processor reads it: the zip opened, its XML parsed.
// The round trip through a real word processor lives here too: the document converted to
// PDF and its text read.
#include "TrainerFixture.h"
#include "printwizard/CStampatest.h"
#include "printwizard/DocumentOutput.h"
#include "printwizard/DocxWriter.h"

#include <QDomDocument>
#include <QProcess>
#include <QStandardPaths>
#include <map>
#include <zip.h>

namespace sq {
namespace {

using wizard::CStampatest;
using wizard::DocxWriter;

// Unzips each written .docx into a map from entry names to contents, parses its parts with QtXml
// and walks their w: elements to read paragraph texts, style ids and table rows. WrittenDocument
// builds a document from a small bank through CStampatest and a DocxWriter that saves to a named
// file in the test folder. The tests then check the body order, styles, table layout and page
// set-up. They also check that saving never overwrites a file and that a headless LibreOffice
// turns both layouts into PDFs whose text keeps the expected order.
std::map<std::string, std::string> Unzip(const std::filesystem::path& path) {
    std::map<std::string, std::string> parts;
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) {
        ADD_FAILURE() << "not a zip: " << path << " error " << error;
        return parts;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st);
        std::string content(st.size, '\0');
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        zip_fread(file, content.data(), st.size);
        zip_fclose(file);
        parts[st.name] = content;
    }
    zip_close(archive);
    return parts;
}

QDomDocument Parse(const std::string& xml) {
    QDomDocument doc;
    // Namespace processing is off, so element names keep their w: prefix and the helpers below
    // match them literally.
    const auto result = doc.setContent(QByteArray::fromStdString(xml), false);
    // A parse failure fails the test and shows the start of the text.
    EXPECT_TRUE(result) << xml.substr(0, 200);
    return doc;
}

// On a null element the lookup yields another null element, so chained calls end in an empty Val
// or a null check instead of failing.
QDomElement Child(const QDomElement& e, const char* name) {
    return e.firstChildElement(QString("w:") + name);
}
std::vector<QDomElement> Children(const QDomElement& e, const char* name) {
    std::vector<QDomElement> all;
    for (QDomElement c = e.firstChildElement(QString("w:") + name); !c.isNull();
         c = c.nextSiblingElement(QString("w:") + name)) {
        all.push_back(c);
    }
    return all;
}
// A missing attribute reads as an empty string.
std::string Val(const QDomElement& e, const char* attribute = "w:val") {
    return e.attribute(attribute).toStdString();
}

// A paragraph's text, tabs as "\t", and its style id.
std::string Text(const QDomElement& p) {
    // Runs and other wrappers are walked recursively, so text inside w:r reaches the result, while
    // elements such as w:br add nothing.
    std::string text;
    for (QDomElement e = p.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.tagName() == "w:t") {
            text += e.text().toStdString();
        } else if (e.tagName() == "w:tab") {
            text += "\t";
        } else {
            text += Text(e);
        }
    }
    return text;
}
// A paragraph without pPr or pStyle gives an empty style.
std::string StyleOf(const QDomElement& p) {
    return Val(Child(Child(p, "pPr"), "pStyle"));
}

class WrittenDocument : public test::TrainerFixture {
protected:
    // The document of the handed-off codes in `layout`, written to `name` in the test folder.
    std::filesystem::path Write(int layout, const std::string& codes, const std::string& name) {
        // The DocxWriter saves to target through the callback it is given.
        const std::filesystem::path target = dir / name;
        CStampatest builder([target] {
            return std::make_unique<DocxWriter>(
                [target](const DocxWriter& w) { w.SaveAs(target); });
        });
        // The settings line names vrx2010.dat as its third field, and nothing follows the codes
        // line.
        dir.Write("miprint.tmp",
                  "studiaquiz VRX10 SaveFile\r\nd|t|vrx2010.dat|0\r\n0\r\n" + codes + "\r\n");
        builder.CaricaQuesitiDaSessione(dir / "miprint.tmp", false);
        builder.Formato = layout;
        builder.Build();
        return target;
    }

    void SmallBank() {
        // This is code 3: official number 201 in the second topic, three stars and the correct
        // answer at position 2. Its text mixes bytes above 0x7F, an ampersand, angle brackets and
        // the control byte 0x01.
        test::BankQuestion accented = test::Q(201, 2, 3, 2);
        accented.text = "Perch\xE9 \xAB"
                        "citt\xE0\xBB & <tag> \x01si?";
        // With Q(101, 1, 1, 3) and Q(102, 1, 2, 1), codes 1, 2 and 3 have their correct answers at
        // C, A and B.
        WriteBank({"Storia", "Lingua italiana"},
                  {test::Q(101, 1, 1, 3), test::Q(102, 1, 2, 1), accented});
    }

    std::vector<QDomElement> Body(const std::filesystem::path& path) {
        // The parts and the parsed document stay in members, so a test can read other parts
        // afterwards.
        parts = Unzip(path);
        document = Parse(parts["word/document.xml"]);
        std::vector<QDomElement> blocks;
        const QDomElement body = Child(document.documentElement(), "body");
        for (QDomElement e = body.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            blocks.push_back(e);
        }
        return blocks;
    }

    // Every row of a table as its cells' texts.
    static std::vector<std::vector<std::string>> Rows(const QDomElement& table) {
        std::vector<std::vector<std::string>> rows;
        for (const QDomElement& tr : Children(table, "tr")) {
            std::vector<std::string> cells;
            for (const QDomElement& tc : Children(tr, "tc")) {
                // Only the first paragraph of each cell is read.
                cells.push_back(Text(Child(tc, "p")));
            }
            rows.push_back(cells);
        }
        return rows;
    }

    std::map<std::string, std::string> parts;
    QDomDocument document;
};

TEST_F(WrittenDocument, layoutOneHoldsTheQuestionParagraphsThenTheGridOnANewPage) {
    SmallBank();
    // Codes 3 and 1 print the accented question first.
    const auto body = Body(Write(1, "3;1;", "rows.docx"));

    for (const char* part :
         {"[Content_Types].xml", "_rels/.rels", "word/_rels/document.xml.rels", "word/styles.xml",
          "word/settings.xml", "docProps/core.xml", "docProps/app.xml"}) {
        // Each part must be present once and parse as XML.
        EXPECT_EQ(1u, parts.count(part)) << part;
        Parse(parts[part]);
    }
    std::vector<std::pair<std::string, std::string>> paragraphs;
    std::size_t i = 0;
    for (; i < body.size() && body[i].tagName() == "w:p"; ++i) {
        paragraphs.push_back({Text(body[i]), StyleOf(body[i])});
    }
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"", ""},
        {"1. Perch\u00E9 \u00ABcitt\u00E0\u00BB & <tag> si?  (Lingua italiana, n.201, ***)",
         "Domanda"},
        {"A) A201", "Risposta"},
        {"B) B201", "Risposta"},
        {"C) C201", "Risposta"},
        {"D) D201", "Risposta"},
        {"E) ", "Risposta"},
        {"2. Domanda 101  (Storia, n.101, *)", "Domanda"},
        {"A) A101", "Risposta"},
        {"B) B101", "Risposta"},
        {"C) C101", "Risposta"},
        {"D) D101", "Risposta"},
        {"E) ", "Risposta"},
        {"", ""}, // the page break
        {"", ""},
    };
    EXPECT_EQ(expected, paragraphs);
    // Paragraph 13 carries the page break as a run holding a w:br of type page.
    EXPECT_EQ("page", Val(body[13].firstChildElement("w:r").firstChildElement("w:br"), "w:type"));

    ASSERT_LT(i, body.size());
    const QDomElement grid = body[i];
    EXPECT_EQ("w:tbl", grid.tagName().toStdString());
    // The correct answers are B for code 3 and C for code 1.
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"1", "B", "2", "C"}}), Rows(grid));
    std::vector<std::string> widths;
    for (const QDomElement& col : Children(Child(grid, "tblGrid"), "gridCol")) {
        widths.push_back(Val(col, "w:w"));
    }
    // Widths in twips are points times 20, so 32 points give 640 and 20 points give 400.
    EXPECT_EQ((std::vector<std::string>{"640", "400", "640", "400"}), widths);
    const QDomElement firstCell = Child(Child(grid, "tr"), "tc");
    // The style id is the style name without its space.
    EXPECT_EQ("Grigliadomanda", StyleOf(Child(firstCell, "p")));
    EXPECT_EQ("right", Val(Child(Child(Child(firstCell, "p"), "pPr"), "jc")));
    EXPECT_EQ("fixed", Val(Child(Child(grid, "tblPr"), "tblLayout"), "w:type"));
    // The grid table has no border element of its own.
    EXPECT_TRUE(Child(Child(grid, "tblPr"), "tblBorders").isNull());

    // A4 portrait, margins 1.2 cm top and bottom, 1 cm left and right, in twips.
    const QDomElement section = body.back();
    EXPECT_EQ("w:sectPr", section.tagName().toStdString());
    // The sizes and margins are the logged points times 20, rounded: 595.28 gives 11906, 34.02
    // gives 680, 28.35 gives 567 and 35.43 gives 709.
    EXPECT_EQ("11906", Val(Child(section, "pgSz"), "w:w"));
    EXPECT_EQ("16838", Val(Child(section, "pgSz"), "w:h"));
    const QDomElement margins = Child(section, "pgMar");
    EXPECT_EQ("680", Val(margins, "w:top"));
    EXPECT_EQ("680", Val(margins, "w:bottom"));
    EXPECT_EQ("567", Val(margins, "w:left"));
    EXPECT_EQ("567", Val(margins, "w:right"));
    EXPECT_EQ("709", Val(margins, "w:header"));

    const QDomDocument settings = Parse(parts["word/settings.xml"]);
    // The switches logged as ShowSpellingErrors 0 and ShowGrammaticalErrors 0 appear as hide
    // elements in settings.xml.
    EXPECT_FALSE(Child(settings.documentElement(), "hideSpellingErrors").isNull());
    EXPECT_FALSE(Child(settings.documentElement(), "hideGrammaticalErrors").isNull());
    EXPECT_NE(std::string::npos,
              parts["docProps/core.xml"].find("<dc:subject>Quiz a risposta multipla</dc:subject>"));
}

TEST_F(WrittenDocument, stylesCarryTheirFontsAndSpacing) {
    SmallBank();
    Body(Write(1, "1;", "styles.docx"));
    const QDomDocument styles = Parse(parts["word/styles.xml"]);
    std::map<std::string, QDomElement> byName;
    for (const QDomElement& s : Children(styles.documentElement(), "style")) {
        byName[Val(Child(s, "name"))] = s;
    }
    for (const char* name :
         {"Titolo documento", "Domanda", "Risposta", "Griglia domanda", "Griglia risposta"}) {
        ASSERT_EQ(1u, byName.count(name)) << name;
        EXPECT_EQ("Arial", Val(Child(Child(byName[name], "rPr"), "rFonts"), "w:ascii")) << name;
        EXPECT_EQ("Normal", Val(Child(byName[name], "next"))) << name;
    }
    EXPECT_EQ(0u, byName.count("HeaderTab")) << "table styles belong to the other layout";
    const QDomElement domanda = byName["Domanda"];
    // Sizes are in half-points, so 8 points give 16 and the title's 16 points give 32.
    EXPECT_EQ("16", Val(Child(Child(domanda, "rPr"), "sz")));
    EXPECT_FALSE(Child(Child(domanda, "rPr"), "b").isNull());
    EXPECT_EQ("both", Val(Child(Child(domanda, "pPr"), "jc")));
    // Spacing is in twips, so 6 points before give 120 and 1 point after gives 20.
    EXPECT_EQ("120", Val(Child(Child(domanda, "pPr"), "spacing"), "w:before"));
    EXPECT_EQ("20", Val(Child(Child(domanda, "pPr"), "spacing"), "w:after"));
    const QDomElement risposta = Child(byName["Risposta"], "pPr");
    // The left indent of 24 points gives 480, and the first-line indent of -11.5 becomes a hanging
    // indent of 230.
    EXPECT_EQ("480", Val(Child(risposta, "ind"), "w:left"));
    EXPECT_EQ("230", Val(Child(risposta, "ind"), "w:hanging"));
    EXPECT_EQ("32", Val(Child(Child(byName["Titolo documento"], "rPr"), "sz")));
    // The title's 14 points after give 280.
    EXPECT_EQ("280", Val(Child(Child(byName["Titolo documento"], "pPr"), "spacing"), "w:after"));
    EXPECT_FALSE(Child(Child(byName["Griglia risposta"], "rPr"), "i").isNull());
}

TEST_F(WrittenDocument, layoutTwoHoldsOneTableRowPerQuestionUnderTheHeader) {
    SmallBank();
    const auto body = Body(Write(2, "1;3;", "table.docx"));
    ASSERT_GE(body.size(), 2u);
    // The body starts with an empty paragraph, then the table.
    EXPECT_EQ("", Text(body[0]));
    const QDomElement table = body[1];
    ASSERT_EQ("w:tbl", table.tagName().toStdString());
    const auto rows = Rows(table);
    const std::vector<std::vector<std::string>> expected = {
        {"N.", "Domanda", "A", "B", "C", "D", "E"},
        {"1", "Domanda 101  (Storia, n.101, *)", "A101", "B101", "C101", "D101", ""},
        {"2", "Perch\u00E9 \u00ABcitt\u00E0\u00BB & <tag> si?  (Lingua italiana, n.201, ***)",
         "A201", "B201", "C201", "D201", ""},
    };
    EXPECT_EQ(expected, rows);
    EXPECT_EQ(7u, Children(Child(table, "tblGrid"), "gridCol").size());
    const auto trs = Children(table, "tr");
    const auto header = Children(trs[0], "tc");
    EXPECT_EQ("HeaderTab", StyleOf(Child(header[1], "p")));
    const auto row = Children(trs[1], "tc");
    EXPECT_EQ("NumeroDom", StyleOf(Child(row[0], "p")));
    EXPECT_EQ("Domanda", StyleOf(Child(row[1], "p")));
    EXPECT_EQ("Risposta", StyleOf(Child(row[4], "p")));
    // Data rows may not split across pages, matching AllowBreakAcrossPages 0.
    EXPECT_FALSE(Child(Child(trs[1], "trPr"), "cantSplit").isNull());
    const QDomElement borders = Child(Child(table, "tblPr"), "tblBorders");
    for (const char* edge : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
        EXPECT_EQ("single", Val(Child(borders, edge))) << edge;
        EXPECT_EQ("4", Val(Child(borders, edge), "w:sz")) << edge;
    }
    // Fitted to the contents: the question column is the widest, and the table fits the page.
    int total = 0, widest = 0, widestColumn = 0, column = 0;
    for (const QDomElement& col : Children(Child(table, "tblGrid"), "gridCol")) {
        const int w = col.attribute("w:w").toInt();
        total += w;
        if (w > widest) {
            widest = w;
            widestColumn = column;
        }
        ++column;
    }
    EXPECT_EQ(1, widestColumn);
    // 11906 less two margins of 567 leaves 10772 twips of usable width.
    EXPECT_LE(total, 11906 - 2 * 567);
    // The grid follows on its own page.
    EXPECT_EQ("page", Val(body[2].firstChildElement("w:r").firstChildElement("w:br"), "w:type"));
}

// SaveAs refuses an existing path and leaves its content untouched, while SaveNewDocument picks a
// fresh Stampatest name in the run folder each time.
TEST(DocxWriterFile, aDocumentNeverReplacesAFileAndEachSaveFindsANewName) {
    test::TempFolder dir;
    DocxWriter writer;
    writer.NewDocument();
    const std::filesystem::path taken = dir.Write("taken.docx", "keep me");
    EXPECT_THROW(writer.SaveAs(taken), wizard::DocumentError);
    EXPECT_EQ("keep me", dir.Read("taken.docx"));

    wizard::SetRunFolder(dir.Path());
    const auto first = wizard::SaveNewDocument(writer);
    const auto second = wizard::SaveNewDocument(writer);
    // The run folder is reset so that later tests do not inherit it.
    wizard::SetRunFolder({});
    EXPECT_NE(first, second);
    EXPECT_EQ(dir.Path(), first.parent_path());
    EXPECT_EQ(0u, first.filename().string().rfind("Stampatest ", 0));
    EXPECT_EQ(".docx", second.extension());
    // Eight entries: the seven parts checked above plus word/document.xml.
    EXPECT_EQ(8u, Unzip(second).size());
}

// The word processor the desktop opens the document with, run headless.
TEST_F(WrittenDocument, aWordProcessorPrintsBothLayoutsWithQuestionsAnswersAndGrid) {
    // The test needs soffice on the search path and fails outright without it.
    const QString soffice = QStandardPaths::findExecutable("soffice");
    ASSERT_FALSE(soffice.isEmpty()) << "LibreOffice (soffice) is needed: scripts/install-deps";
    SmallBank();
    const auto rows = Write(1, "1;2;3;", "rows.docx");
    const auto table = Write(2, "1;2;3;", "table.docx");
    QProcess convert;
    convert.setWorkingDirectory(QString::fromStdString(dir.Path().string()));
    // A profile inside the test folder keeps the conversion off the user's own profile, and both
    // documents are converted in one run into the test folder.
    convert.start(soffice,
                  {"-env:UserInstallation=file://" + QString::fromStdString((dir / "lo").string()),
                   "--headless", "--norestore", "--convert-to", "pdf", "--outdir",
                   QString::fromStdString(dir.Path().string()),
                   QString::fromStdString(rows.string()), QString::fromStdString(table.string())});
    // Up to 240 seconds are allowed for the conversion.
    ASSERT_TRUE(convert.waitForFinished(240000)) << "the conversion did not end";
    ASSERT_EQ(0, convert.exitCode()) << convert.readAllStandardError().toStdString();

    auto textOf = [this](const char* pdf) {
        QProcess text;
        // With - as the output, pdftotext writes the text to standard output.
        text.start("pdftotext", {QString::fromStdString((dir / pdf).string()), "-"});
        EXPECT_TRUE(text.waitForFinished(60000));
        return text.readAllStandardOutput().toStdString();
    };
    // Every piece in its order: the first question, its answers, the next questions, the grid.
    auto inOrder = [](const std::string& text, const std::vector<std::string>& pieces) {
        std::size_t at = 0;
        for (const std::string& piece : pieces) {
            // Each piece is searched after the end of the previous match, so order is checked as
            // well as presence.
            at = text.find(piece, at);
            if (at == std::string::npos) {
                return ::testing::AssertionFailure() << "missing in order: " << piece << "\n"
                                                     << text;
            }
            at += piece.size();
        }
        return ::testing::AssertionSuccess();
    };
    // The form feed marks the page break before the grid, whose pairs 1 C, 2 A and 3 B follow the
    // bank's correct positions.
    EXPECT_TRUE(inOrder(textOf("rows.pdf"),
                        {"1. Domanda 101", "(Storia, n.101, *)", "A) A101", "B) B101", "C) C101",
                         "D) D101", "2. Domanda 102", "A) A102", "3. Perch\u00E9 \u00ABcitt\u00E0",
                         "D) D201", "\f", "1", "C", "2", "A", "3", "B"}));
    EXPECT_TRUE(inOrder(textOf("table.pdf"),
                        {"N.", "Domanda", "A", "B", "C", "D", "Domanda 101", "A101", "D101",
                         "Domanda 102", "Perch\u00E9", "\f", "1", "C", "2", "A", "3", "B"}));
}

} // namespace
} // namespace sq
