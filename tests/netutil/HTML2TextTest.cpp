/*
 * Tests HtmlToText, which turns an HTML page into single-byte text with CR LF line ends,
 * EntityText, which maps one entity name to its text, and NTDownloadRequest::HTML2Text, which also
 * saves the result. Table-driven cases cover body selection, white space, entities, comments,
 * scripts, paragraphs, lists, options, tables and the end of input. Further tests check the
 * 2000-character limits on table rows and lines and the spacing of progress reports.
 */
#include "netutil/HTML2Text.h"

#include "TempFolder.h"
#include "netutil/NTDownloadRequest.h"

#include <gtest/gtest.h>
#include <vector>

namespace sq {
namespace {

// Most pages end in a letter after the last tag: a tag that ends the input (or is followed by
// one character only, or by white space only) ends the conversion before it is acted on.
TEST(HTML2Text, PagesByRule) {
    // Most inputs end with an extra x after the last tag, so the end-of-input rule above does not
    // cut the case short.
    const struct {
        const char* rule;
        std::string html;
        std::string text;
    } cases[] = {
        {"title first, then a blank line, though before the body",
         "<html><head><title>Bando 2010</title></head><body><p>Testo</p></body></html>",
         "Bando 2010\r\n\r\nTesto"},
        {"text before the body is ignored", "<html>fuori<head>x</head><body>dentro</body>x",
         "dentro"},
        {"entities", "<body>a&amp;b &quot;c&quot; d&e f&toolongname; &Egrave;&egrave;&lt;</body>x",
         "a&b c d&e f&toolongname; \xC8\xE8<"},
        {"white space collapses", "<body>a   b\r\n\t c</body>x", "a b c"},
        {"blank after a tag kept once", "<body>a<b> \r\n x</b></body>x", "a x"},
        {"white space between tags vanishes", "<body>a<b>\r\n</b>c</body>x", "ac"},
        {"line end after a tag joins", "<body>a<b>\r\nx</b></body>x", "ax"},
        {"code 31 is silent",
         "<body>a\x1F"
         "b c</body>x",
         "ab c"},
        {"dash before any text", "<body>- a - b</body>x", " a - b"},
        {"script text never shows, dashes included",
         "<body>a<script>var x = 1 - 2; if (x<y) { s = '<p>--' }</script> b - c</body>x",
         "a b - c"},
        {"comment skipped", "<body>a <!-- nascosto - testo --> b</body>x", "a b"},
        {"comment with blanks inside its end", "<body>a<!-- x -> y -- >b</body>x", "ab"},
        {"paragraphs and line breaks",
         "<body>uno<p>due<br>tre<BR>quattro</p><p class=\"x\">cinque<p><br>sei</body>x",
         "uno\r\n\r\ndue\r\ntre\r\nquattro\r\n\r\ncinque\r\n\r\nsei"},
        {"a longer name is not the tag", "<body>uno<pre>due<brx>tre</body>x", "unoduetre"},
        {"ordered and bullet lists",
         "<body><ol><li>uno<li>due</ol>dopo<ul><li>punto</ul>fine</body>x",
         "\r\n\r\n\r\n1. uno\r\n2. due\r\n\r\ndopo\r\n\r\n\r\n\x95 punto\r\n\r\nfine"},
        {"options", "<body><select><option>uno<option value=2>due</select></body>x",
         "\r\n\tuno\r\n\tdue"},
        {"compact table rows",
         "<body><table><tr><td>a</td><td>b</td><th>c</th></tr><tr><td>d</td></tr></table>"
         "<p>x</body>x",
         "\r\na   b   c\r\nd\r\n\r\nx"},
        {"a line break in a cell spreads the row",
         "<body>t<table><tr><td>a<br>b</td><td>c</td></tr></table><p>x</body>x",
         "t\r\n\r\n\r\na\r\nb\r\nc\r\n\r\nx"},
        {"a paragraph in a cell spreads the row",
         "<body><table><tr><td>a</td><td><p>b</td></tr></table>x</body>x",
         "\r\n\r\na\r\n\r\n\r\nbx"},
        {"a nested table spreads the row",
         "<body><table><tr><td>a</td><td><table><tr><td>b</td><td>c</td></tr></table></td>"
         "</tr></table>x</body>x",
         "\r\n\r\na\r\n\r\nb   cx"},
        {"rows never closed",
         "<body><table><tr><td>a<tr><td>b</td><td>c</td></tr></table>x</body>x", "\r\na\r\nb   cx"},
        {"page ends inside a row", "<body>a<table><tr><td>b</td><td>c more text</body>", "a\r\n"},
        {"tag at the last character", "<body>abc<p>", "abc"},
        {"tag at the next-to-last character", "<body>abc<p>x", "abc"},
        {"tag with two characters after it", "<body>abc<p>xy", "abc\r\n\r\nxy"},
        {"input ends inside a tag", "<body>abc<b class=", "abc"},
        {"white space to the end", "<body>abc<b> \r\n ", "abc"},
        {"unclosed comment", "<body>a<!-- b - c", "a"},
        {"empty page", "", ""},
    };
    // The rule text names the failing case in the test output.
    for (const auto& c : cases) {
        EXPECT_EQ(HtmlToText(c.html), c.text) << c.rule;
    }
}

TEST(HTML2Text, EntityNames) {
    // Names with a leading # or plain digits are decimal codes; codes with no single-byte form,
    // #0, hex codes, unknown and empty names give empty text. An exact name gives its own letter,
    // while a spelling matching none exactly, such as EGRAVE or eGrave, falls back to the capital.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"amp", "&"},       {"LT", "<"},        {"gt", ">"},        {"quot", ""},
        {"nbsp", "\xA0"},   {"NBSP", "\xA0"},   {"copy", "\xA9"},   {"raquo", "\xBB"},
        {"frac34", "\xBE"}, {"iquest", "\xBF"}, {"times", "\xD7"},  {"szlig", "\xDF"},
        {"divide", "\xF7"}, {"yuml", "\xFF"},   {"Egrave", "\xC8"}, {"egrave", "\xE8"},
        {"EGRAVE", "\xC8"}, {"eGrave", "\xC8"}, {"agrave", "\xE0"}, {"AElig", "\xC6"},
        {"oslash", "\xF8"}, {"Oslash", "\xD8"}, {"thorn", "\xFE"},  {"ETH", "\xD0"},
        {"#65", "A"},       {"65", "A"},        {"#233", "\xE9"},   {"#8217", "\x92"},
        {"#9731", ""},      {"#0", ""},         {"#x41", ""},       {"foo", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EntityText(c.name), c.text) << c.name;
    }
}

TEST(HTML2Text, RowsWithTooMuchCellTextAreSpread) {
    // A cell of length letters plus the y cell makes length + 1 characters of cell text in the
    // row; below 2000 the row stays on one line with three blanks between cells, so 1998 stays
    // compact and 1999 spreads.
    for (const std::size_t length : {1998u, 1999u}) {
        const std::string html = "<body><table><tr><td>" + std::string(length, 'x') +
                                 "</td><td>y</td></tr></table>end</body>x";
        const bool compact = HtmlToText(html).find("   y") != std::string::npos;
        EXPECT_EQ(compact, length + 1 < 2000) << length;
    }
}

TEST(HTML2Text, LongLinesBreakAtTheBlankThatReaches2000) {
    std::string html = "<body>";
    for (int i = 0; i < 500; ++i) {
        html += "abcd ";
    }
    html += "fine</body>x";
    const std::string text = HtmlToText(html);
    // 500 groups of abcd plus a blank make 2500 characters; the blank at index 1999 brings the
    // line to 2000, and the break follows it, so index 1998 onward reads d, blank, CR LF, ab.
    EXPECT_EQ(text.find("\r\n"), 2000u);
    EXPECT_EQ(text.substr(1998, 6), "d \r\nab");
    // 2500 characters, the one inserted CR LF and fine: no other break is made.
    EXPECT_EQ(text.size(), 2500u + 2 + 4);
}

TEST(HTML2Text, ProgressIsToldNowAndThenInOrder) {
    std::string html = "<body>";
    // At least 50000 bytes of short paragraphs with tags and an entity, enough for several
    // reports.
    while (html.size() < 50000) {
        html += "<p>Quesito <b>n.</b> &egrave; una prova</p>\r\n";
    }
    html += "x";
    std::vector<std::size_t> reports;
    const std::string text = HtmlToText(html, [&](std::size_t done, std::size_t total) {
        // Every report carries the full input size as the total.
        EXPECT_EQ(total, html.size());
        reports.push_back(done);
    });
    EXPECT_EQ(text, HtmlToText(html)); // the callback changes nothing
    ASSERT_GE(reports.size(), 5u);
    // Reports come no more often than once per kHtmlProgressStep bytes: at most size / step of
    // them, each at least one step past the one before.
    EXPECT_LE(reports.size(), html.size() / kHtmlProgressStep);
    for (std::size_t k = 1; k < reports.size(); ++k) {
        EXPECT_GE(reports[k] - reports[k - 1], kHtmlProgressStep);
    }
}

TEST(HTML2Text, SaveAsFileWritesTheTextWithALineEnd) {
    test::TempFolder folder;
    NTDownloadRequest request;
    const std::string text =
        request.HTML2Text("<body>Prova &agrave;<br>due</body>x", (folder / "out.txt").string());
    EXPECT_EQ(text, "Prova \xE0\r\ndue");
    EXPECT_EQ(folder.Read("out.txt"), text + "\r\n");
    // A file that cannot be written changes nothing else.
    EXPECT_EQ(request.HTML2Text("<body>x</body>x", (folder / "no/such/out.txt").string()), "x");
}

} // namespace
} // namespace sq
