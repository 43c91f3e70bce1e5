#include "netutil/NTGlobal.h"

#include "TempFolder.h"
#include "platform/ProgramFolder.h"

#include <gtest/gtest.h>

namespace sq {
namespace {

TEST(NTGlobal, CreatingOrInitTesseraMakesTheSharedInstance) {
    {
        NTGlobal first;
        EXPECT_EQ(NTGlobal::Shared(), &first);
        {
            NTGlobal second;
            EXPECT_EQ(NTGlobal::Shared(), &second);
            first.InitTessera();
            EXPECT_EQ(NTGlobal::Shared(), &first);
        } // releasing one that is not shared leaves the shared one alone
        EXPECT_EQ(NTGlobal::Shared(), &first);
    }
    EXPECT_EQ(NTGlobal::Shared(), nullptr);
}

TEST(NTGlobal, BeginsAndEndsWithIgnoreCase) {
    const struct {
        std::string_view s, p;
        bool begins, ends;
    } cases[] = {
        {"Concorso.PDF", "conc", true, false}, {"Concorso.PDF", ".pdf", false, true},
        {"\xC8 l'ora", "\xE8", true, false},   {"abc", "", true, true},
        {"ab", "abc", false, false},           {"", "", true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NTGlobal::NTIniziaCon(c.s, c.p), c.begins) << c.s << " / " << c.p;
        EXPECT_EQ(NTGlobal::NTFinisceCon(c.s, c.p), c.ends) << c.s << " / " << c.p;
    }
}

TEST(NTGlobal, SubStrTakesOneBasedInclusivePositionsClippedToTheText) {
    const struct {
        long from, to;
        std::string_view expected;
    } cases[] = {{1, 3, "abc"}, {2, 2, "b"}, {4, 6, "def"}, {5, 99, "ef"},
                 {0, 2, "ab"},  {3, 2, ""},  {7, 9, ""},    {-5, -1, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(NTGlobal::NTSubStr("abcdef", c.from, c.to), c.expected) << c.from << ".." << c.to;
    }
}

TEST(NTGlobal, DelimitedStrTakesTheTextBetweenTheBounds) {
    const struct {
        std::string_view text, left, right;
        bool caseSensitive;
        std::string_view expected;
    } cases[] = {
        {"<b>Quesito</b> 12", "<b>", "</b>", true, "Quesito"},
        {"<B>Quesito</B> 12", "<b>", "</b>", true, ""}, // exact comparison
        {"<B>Quesito</B> 12", "<b>", "</b>", false, "Quesito"},
        {"senza limite", "[", "]", false, ""},       // no left bound
        {"prima [dopo", "[", "]", false, ""},        // no right bound after it
        {"] prima [dopo]", "[", "]", false, "dopo"}, // right bound searched after left
        {"prima [dopo", "[", "", false, "dopo"},     // empty right bound: to the end
        {"prima] dopo", "", "]", false, "prima"},    // empty left bound: from the start
        {"tutto", "", "", false, "tutto"},
        {"[]", "[", "]", false, ""},
        {"x\xC8y\xE8z", "\xE8", "z", false, "y\xE8"}, // accented letters fold too
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NTGlobal::NTDelimitedStr(c.text, c.left, c.right, c.caseSensitive), c.expected)
            << c.text;
    }
}

TEST(NTGlobal, ServerNameAndResourcePathFromAnAddress) {
    const struct {
        std::string_view url, server, path;
    } cases[] = {
        {"http://www.concorsi.example/bandi/2010/quesiti.pdf", "www.concorsi.example",
         "/bandi/2010/quesiti.pdf"},
        {"HTTP://Host.example/a?b=c", "Host.example", "/a?b=c"},
        {"http://host.example", "", "/"}, // no "/" after the host
        {"http://host.example/", "host.example", "/"},
        {"host.example/a/b", "", "/a/b"},
        {"http://host/x?u=http://other/y", "host", "/x?u=other/y"}, // every "http://" goes
        {"https://secure.example/doc.pdf", "https://secure.example", "/doc.pdf"},
        {"https://secure.example", "", "/"},
        {"", "", "/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NTGlobal::NomeServerDaURL(c.url), c.server) << c.url;
        EXPECT_EQ(NTGlobal::PathRisorsaDaURL(c.url), c.path) << c.url;
    }
}

TEST(NTGlobal, StripNullTerminator) {
    using namespace std::string_literals;
    EXPECT_EQ(NTGlobal::NTStripNullTerminator("nome  \0resto"s), "nome");
    EXPECT_EQ(NTGlobal::NTStripNullTerminator("\0resto"s), "");
    EXPECT_EQ(NTGlobal::NTStripNullTerminator(" nome \t  "s), " nome \t");
}

TEST(NTGlobal, EnsureFolderCreatesEveryMissingLevel) {
    test::TempFolder folder;
    const std::string root = folder.Path().string();
    EXPECT_TRUE(NTGlobal::FSEnsureFolder(root + "/import/2010/pdf"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "import/2010/pdf"));
    EXPECT_TRUE(NTGlobal::FSEnsureFolder(root + "\\import\\2011\\\\txt\\"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "import/2011/txt"));
    EXPECT_TRUE(NTGlobal::FSEnsureFolder(root + "/import/2010")); // already there
    folder.Write("file", "x");
    EXPECT_FALSE(NTGlobal::FSEnsureFolder(root + "/file/sotto")); // a file stands in the way
    EXPECT_FALSE(NTGlobal::FSEnsureFolder(""));
}

TEST(NTGlobal, BuildWorkPathIsUnderTheProgramFolder) {
    test::TempFolder folder;
    SetProgramFolder(folder.Path());
    EXPECT_EQ(NTGlobal::BuildWorkPath("import\\pdf"), folder.Path() / "import/pdf");
    EXPECT_EQ(NTGlobal::BuildWorkPath("lavoro"), folder.Path() / "lavoro");
    SetProgramFolder({});
}

} // namespace
} // namespace sq
