// HTML to text on arbitrary bytes: no crash, no undefined behaviour, and the text never grows
// beyond three times the page (the widest rule turns a four-character list item tag into a
// line break, a number of at most seven digits and ". "). Without a "<" nothing can open the
// body, so the text is empty. The progress callback is told in order and never past the end.
// The fuzz build also checks the row look-ahead's kept tags against a plain rescan.
#include "FuzzCheck.h"
#include "netutil/HTML2Text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view html(reinterpret_cast<const char*>(data), size);
    std::size_t lastDone = 0;
    const std::string text = sq::HtmlToText(html, [&](std::size_t done, std::size_t total) {
        SQ_FUZZ_CHECK(total == size);
        SQ_FUZZ_CHECK(done < size && done >= lastDone + sq::kHtmlProgressStep);
        lastDone = done;
    });
    SQ_FUZZ_CHECK(text.size() <= 3 * size + 8);
    if (html.find('<') == std::string_view::npos) {
        SQ_FUZZ_CHECK(text.empty());
    }
    return 0;
}
