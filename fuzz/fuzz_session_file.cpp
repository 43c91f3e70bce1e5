// ResumeSession on an arbitrary session file, of either layout.
//
// A file whose first line is neither tag is NotASession, and a tagged one never is; a failure
// says why; the window's message for any outcome has a text. A resumed test holds the bank's
// own questions, each once, in the order of the codes line, with the digits written beside
// their codes, no time limit, and a position the test window can start from. Saved again as
// the test window saves it and resumed, it gives the same questions, answers and settings.
#include "SessionHarness.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const sqfuzz::Harness& h = sqfuzz::Setup();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    sqfuzz::WriteFile(h.session, text);
    sqfuzz::ResetTest();

    const sq::ResumeResult result = sq::ResumeSession(h.session, sqfuzz::kTopicEntries);
    const auto lines = sqfuzz::Lines(text);
    sqfuzz::CheckOutcome(lines, result);
    if (result.outcome == sq::ResumeOutcome::Resumed) {
        sqfuzz::CheckResumed(lines);
        sqfuzz::CheckRoundTrip();
    }
    return 0;
}
