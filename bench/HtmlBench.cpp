// HTML to text on a generated 10 MB page of the kind the import meets: tables of short cells
// and of long ones, ordered and bullet lists, entities, scripts, comments and paragraphs.
// BM_CopyFloor is one pass over the same bytes that copies them one by one; BM_HtmlToText is
// meant to run at 50 MB/s or more. BM_HtmlToTextRowsNeverClosed checks that rows opened over
// and over without an end cost no rescans.
#include "netutil/HTML2Text.h"

#include <benchmark/benchmark.h>
#include <cstddef>
#include <string>

namespace {

// This is 10 485 760 bytes. The loop appends whole blocks, so the page ends a little over this
// size.
constexpr std::size_t kPageBytes = std::size_t{10} * 1024 * 1024;

// Each block repeats the same mix with its number n: a heading, a paragraph of entities, a
// comment, a table of eight short rows and one long-cell row, an ordered and a bullet list, a
// script whose code contains '<', '>' and a tag inside a string, and a paragraph with runs of
// spaces, a tab and a link. Lines end in CR LF.
std::string GeneratePage() {
    std::string page = "<html><head><title>Concorso 2010 - quesiti ufficiali</title>\r\n"
                       "<script type=\"text/javascript\">var n = 0; for (var i = 0; i < 9; i++)"
                       " { n += i - 1; }</script></head>\r\n<body>\r\n";
    int block = 0;
    while (page.size() < kPageBytes) {
        const std::string n = std::to_string(++block);
        page += "<h2>Sezione " + n +
                "</h2>\r\n<p>Il candidato risponda ai quesiti seguenti &egrave; "
                "richiesta la massima attenzione &nbsp;&laquo;citt&agrave;&raquo; - perch&eacute; "
                "l&#39;ordine conta &amp; il tempo &lt;limitato&gt;.</p>\r\n";
        page += "<!-- blocco " + n + " generato - non modificare --> \r\n";
        page += "<table border=\"1\" class=\"quesiti\">\r\n";
        for (int row = 0; row < 8; ++row) {
            page += "  <tr><td>" + std::to_string(row + 1) + "</td><td>Quesito n. " + n +
                    "</td><td class=\"r\">A</td><td>&euro; 12,50</td></tr>\r\n";
        }
        page += "  <tr><td>Nota</td><td>Una cella con un testo lungo<br>su due righe e una "
                "<b>parola</b> in grassetto</td></tr>\r\n</table>\r\n";
        page += "<ol>\r\n<li>Prima risposta</li>\r\n<li>Seconda risposta &egrave; giusta</li>\r\n"
                "<li>Terza</li>\r\n</ol>\r\n<ul><li>Punto uno</li><li>Punto due</li></ul>\r\n";
        page += "<script>if (a < b && c > d) { document.write('<p>' + n + '</p>'); }</script>\r\n";
        page += "<p>Testo   con    spazi\r\n\tmultipli e <a href=\"/bandi/" + n +
                ".pdf\">un collegamento</a>.<br>\r\n</p>\r\n";
    }
    page += "</body></html>\r\n";
    return page;
}

// Built once on first use and shared, so generating the page is never inside a timed loop.
const std::string& Page() {
    static const std::string page = GeneratePage();
    return page;
}

void BM_CopyFloor(benchmark::State& state) {
    const std::string& page = Page();
    for (auto _ : state) {
        std::string copy;
        // Reserving up front keeps reallocation out of the per-byte loop, leaving one push_back
        // per byte as the floor.
        copy.reserve(page.size());
        for (const char c : page) {
            copy.push_back(c);
        }
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Page().size()));
}
BENCHMARK(BM_CopyFloor)->Unit(benchmark::kMillisecond);

void BM_HtmlToText(benchmark::State& state) {
    const std::string& page = Page();
    std::size_t textBytes = 0;
    for (auto _ : state) {
        const std::string text = sq::HtmlToText(page);
        textBytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
    // This reports the output size of the last iteration in MiB; every iteration converts the same
    // page.
    state.counters["text_MB"] = static_cast<double>(textBytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_HtmlToText)->Unit(benchmark::kMillisecond);

void BM_HtmlToTextWithProgress(benchmark::State& state) {
    const std::string& page = Page();
    std::size_t calls = 0;
    for (auto _ : state) {
        // The callback ignores its two arguments and only counts, so the difference from
        // BM_HtmlToText is the cost of invoking progress reports.
        const std::string text = sq::HtmlToText(page, [&](std::size_t, std::size_t) { ++calls; });
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_HtmlToTextWithProgress)->Unit(benchmark::kMillisecond);

void BM_HtmlToTextRowsNeverClosed(benchmark::State& state) {
    // The 13-byte start plus 116 507 repeats of the 9-byte "<tr><td>x" reaches exactly 1 048 576
    // bytes, and each of those rows is left unclosed.
    std::string page = "<body><table>";
    while (page.size() < std::size_t{1024} * 1024) {
        page += "<tr><td>x";
    }
    // A single close follows all the open rows, and text comes both before and after "</body>".
    page += "</tr></table>end</body>x";
    for (auto _ : state) {
        const std::string text = sq::HtmlToText(page);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_HtmlToTextRowsNeverClosed)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
