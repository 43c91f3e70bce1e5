/*
 * Checks cSimpleTextFile, a list of text lines numbered from 1. It covers the editing members on a
 * three-line file, search and range reading, the tab indent and date stamp put before written
 * lines, and saving and loading with their error reports.
 */
#include "import/cSimpleTextFile.h"

#include "TempFolder.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace sq {
namespace {

using Lines = std::vector<std::string>;

// Builds the file by writing each line with LWrite; the exact lines expected in the first test
// show that a new object adds no prefix.
cSimpleTextFile Of(const Lines& lines) {
    cSimpleTextFile f;
    for (const auto& l : lines) {
        f.LWrite(l);
    }
    return f;
}

TEST(cSimpleTextFile, membersOnAThreeLineFile) {
    struct Case {
        const char* what;
        std::function<void(cSimpleTextFile&)> act;
        Lines expected;
    };
    const std::vector<Case> cases = {
        {"SetLine replaces", [](auto& f) { f.SetLine(2, "b2"); }, {"a", "b2", "c"}},
        {"SetLine past the end does nothing", [](auto& f) { f.SetLine(4, "x"); }, {"a", "b", "c"}},
        {"LInsert before line 1", [](auto& f) { f.LInsert("z", 1); }, {"z", "a", "b", "c"}},
        {"LInsert past the end appends", [](auto& f) { f.LInsert("z", 9); }, {"a", "b", "c", "z"}},
        {"RemoveLine", [](auto& f) { f.RemoveLine(2); }, {"a", "c"}},
        {"RemoveLine 0 does nothing", [](auto& f) { f.RemoveLine(0); }, {"a", "b", "c"}},
        {"FullText splits CR LF and LF",
         [](auto& f) { f.SetFullText("x\r\ny\nz"); },
         {"x", "y", "z"}},
        {"AppendText of itself doubles",
         [](auto& f) { f.AppendText(f); },
         {"a", "b", "c", "a", "b", "c"}},
        {"Clear", [](auto& f) { f.Clear(); }, {}},
    };
    // Each case starts from its own fresh a, b, c file, so no action leaks into the next, and the
    // line count is checked alongside the contents.
    for (const auto& c : cases) {
        cSimpleTextFile f = Of({"a", "b", "c"});
        c.act(f);
        EXPECT_EQ(c.expected, f.Lines()) << c.what;
        EXPECT_EQ(static_cast<int>(c.expected.size()), f.LinesCount()) << c.what;
    }
}

TEST(cSimpleTextFile, findLineAndSubRange) {
    const cSimpleTextFile f = Of({"a", "b", "a"});
    EXPECT_EQ(1, f.FindText("a"));
    EXPECT_EQ(-1, f.FindText("A"));
    EXPECT_EQ("b", f.Line(2));
    EXPECT_EQ("", f.Line(0));
    EXPECT_EQ("", f.Line(4));
    // GetSubRange joins lines from..to inclusive, each ending in CR LF; an end of 0 means the last
    // line, so (1, 0) takes all three.
    EXPECT_EQ("b\r\na\r\n", f.GetSubRange(2, 3));
    EXPECT_EQ("b\r\na\r\n", f.GetSubRange(2, 99)); // past the end: to the last line
    EXPECT_EQ("a\r\nb\r\na\r\n", f.GetSubRange(1, 0));
    EXPECT_EQ("", cSimpleTextFile().GetSubRange(1, 0));
}

TEST(cSimpleTextFile, indentTabsNonEmptyLinesAndDatesPrefixWrittenLines) {
    // Fixes the clock at 50 years of 365 days after its zero time point, so the stamp a dated
    // write adds is known in advance.
    Clock::Fix(Clock::TimePoint{} + std::chrono::hours(24 * 365 * 50));
    const std::string stamp = Clock::RegionalDateTime(Clock::Now()) + ": ";
    cSimpleTextFile f;
    // Indent 2 puts two tabs before each non-empty written line; the empty line stays empty.
    f.SetIndent(2);
    f.LWrite("x");
    f.LWrite("");
    EXPECT_EQ((Lines{"\t\tx", ""}), f.Lines());

    f.SetPutDates(true);
    f.LWrite("y");
    f.LInsert("w", 1);
    // SetFullText replaces everything, so the dated y and w written just before are gone.
    f.SetFullText("plain"); // never dated, still indented
    EXPECT_EQ((Lines{"\t\tplain"}), f.Lines());
    f.LWrite("z");
    EXPECT_EQ("\t\t" + stamp + "z", f.Line(2));

    f.Clear(); // indentation goes, dates stay
    EXPECT_EQ(0, f.Indent());
    EXPECT_TRUE(f.PutDates());
    f.LWrite("");
    EXPECT_EQ(stamp, f.Line(1)); // a dated empty line is no longer empty
    Clock::Release();
}

TEST(cSimpleTextFile, saveAndLoadRoundTripAndReportErrors) {
    test::TempFolder dir;
    cSimpleTextFile f = Of({"caff\xE8", "", "fine"});
    // Saving ends every line with CR LF, the last included, and writes the stored bytes unchanged.
    ASSERT_TRUE(f.SaveToFile(dir / "a.txt"));
    EXPECT_EQ("caff\xE8\r\n\r\nfine\r\n", dir.Read("a.txt"));

    cSimpleTextFile g;
    g.SetIndent(1);
    ASSERT_TRUE(g.LoadFromFile(dir / "a.txt")); // loading writes: indentation applies
    EXPECT_EQ((Lines{"\tcaff\xE8", "", "\tfine"}), g.Lines());
    EXPECT_EQ("", g.LastError());

    EXPECT_FALSE(g.LoadFromFile(dir / "missing.txt"));
    EXPECT_NE("", g.LastError());
    // g still holds the three lines from the earlier successful load.
    EXPECT_EQ(3, g.LinesCount()); // a failed load adds nothing
    EXPECT_FALSE(f.SaveToFile(dir / "no-such-folder" / "a.txt"));
    EXPECT_NE("", f.LastError());
    ASSERT_TRUE(f.SaveToFile(dir / "b.txt"));
    EXPECT_EQ("", f.LastError());
}

} // namespace
} // namespace sq
