// The settings line of a session file, both ways, on an arbitrary line.
//
// Reading: the line stands as line 2 of an otherwise valid session (CR and LF bytes turned
// into spaces, so that it stays one line). Besides what fuzz_session_file checks, a session
// of another bank never resumes, and a resumed one has taken its topic, order and flags as
// the line says them, number and time limit cleared.
//
// Writing: with the globals as the resume left them, and those it clears or never reads
// (number, hours, minutes, starting number) taken from the line where they convert, the
// written line has ten fields and fields 1..9 read back, as the resume reads them, to the
// globals.
#include "SessionHarness.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void CheckRead(const std::vector<std::string_view>& fields,
               const std::vector<std::string_view>& lines, const sq::ResumeResult& result) {
    using namespace sq;
    sqfuzz::CheckOutcome(lines, result);
    if (fields.size() > 2 && fields[2] != kFileDati) {
        SQ_FUZZ_CHECK(result.outcome == ResumeOutcome::OtherBank ||
                      result.outcome == ResumeOutcome::Failed);
    }
    if (result.outcome != ResumeOutcome::Resumed) {
        return;
    }
    SQ_FUZZ_CHECK(fields.size() >= 7 && fields[2] == kFileDati);
    SQ_FUZZ_CHECK(ParseNumber(fields[1]) == g_nArgomento);
    const bool listed =
        g_nArgomento >= 0 && g_nArgomento < static_cast<std::int32_t>(sqfuzz::kTopicEntries.size());
    SQ_FUZZ_CHECK(g_sArgomento ==
                  (listed ? sqfuzz::kTopicEntries[static_cast<std::size_t>(g_nArgomento)] : ""));
    SQ_FUZZ_CHECK(ParseNumber(fields[3]) == g_nOrdine);
    SQ_FUZZ_CHECK(g_nNumero == 0);
    SQ_FUZZ_CHECK(sqfuzz::ReadFlag(fields[5]) == g_bDontMixAnswers);
    SQ_FUZZ_CHECK(sqfuzz::ReadFlag(fields[6]) == g_bRecordErrors);
    sqfuzz::CheckResumed(lines);
    sqfuzz::CheckRoundTrip();
}

void CheckWrite(const std::vector<std::string_view>& fields) {
    using namespace sq;
    auto take = [&fields](std::size_t index, std::int32_t& global) {
        if (index < fields.size()) {
            if (auto n = ParseNumber(fields[index])) {
                global = *n;
            }
        }
    };
    take(4, g_nNumero);
    take(7, g_nOre);
    take(8, g_nMinuti);
    take(9, g_nIDIniziale);

    const std::string line = GetSettingsLine();
    const auto written = sqfuzz::Split(line, '|');
    SQ_FUZZ_CHECK(written.size() == 10);
    SQ_FUZZ_CHECK(ParseNumber(written[1]) == g_nArgomento);
    SQ_FUZZ_CHECK(written[2] == g_sFileArea);
    SQ_FUZZ_CHECK(ParseNumber(written[3]) == g_nOrdine);
    SQ_FUZZ_CHECK(ParseNumber(written[4]) == g_nNumero);
    SQ_FUZZ_CHECK(sqfuzz::ReadFlag(written[5]) == g_bDontMixAnswers);
    SQ_FUZZ_CHECK(sqfuzz::ReadFlag(written[6]) == g_bRecordErrors);
    SQ_FUZZ_CHECK(ParseNumber(written[7]) == g_nOre);
    SQ_FUZZ_CHECK(ParseNumber(written[8]) == g_nMinuti);
    SQ_FUZZ_CHECK(ParseNumber(written[9]) == g_nIDIniziale);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const sqfuzz::Harness& h = sqfuzz::Setup();
    std::string settings(reinterpret_cast<const char*>(data), size);
    for (char& c : settings) {
        c = c == '\r' || c == '\n' ? ' ' : c;
    }
    const std::string text =
        std::string(sq::kSessionTag) + "\r\n" + settings + "\r\n1\r\n1;2;3;\r\n000\r\n123\r\n";
    sqfuzz::WriteFile(h.session, text);
    sqfuzz::ResetTest();

    const sq::ResumeResult result = sq::ResumeSession(h.session, sqfuzz::kTopicEntries);
    const auto fields = sqfuzz::Split(settings, '|');
    CheckRead(fields, sqfuzz::Lines(text), result);
    CheckWrite(fields);
    return 0;
}
