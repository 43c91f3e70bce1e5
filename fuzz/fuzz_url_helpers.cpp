// The URL, path and string helpers of the utility library on arbitrary texts, each against a
// property that does not repeat its code: URL encoding decodes back to its input and uses only
// its alphabet; the delimited text stands exactly between the first left bound and the first
// right bound after it; server names and resource paths are pieces of their address; the
// string builder holds what a plain string built the same way holds, whatever its step.
#include "FuzzCheck.h"
#include "netutil/NTDownloadRequest.h"
#include "netutil/NTGlobal.h"
#include "netutil/NTString.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1; // lower case never comes out of the encoder
}

void CheckEncoding(const std::string& text) {
    const std::string encoded = sq::URLEncode(text);
    std::string decoded;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        const char c = encoded[i];
        if (c == '+') {
            decoded += ' ';
        } else if (c == '%') {
            SQ_FUZZ_CHECK(i + 2 < encoded.size());
            const int high = HexValue(encoded[i + 1]);
            const int low = HexValue(encoded[i + 2]);
            SQ_FUZZ_CHECK(high >= 0 && low >= 0);
            const char byte = static_cast<char>(high * 16 + low);
            // Letters, digits and blanks never take the long form.
            const auto u = static_cast<unsigned char>(byte);
            SQ_FUZZ_CHECK(!((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') ||
                            (u >= 'a' && u <= 'z') || u == ' '));
            decoded += byte;
            i += 2;
        } else {
            SQ_FUZZ_CHECK((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                          (c >= 'a' && c <= 'z'));
            decoded += c;
        }
    }
    SQ_FUZZ_CHECK(decoded == text);
}

void CheckDelimited(const std::string& text, const std::string& left, const std::string& right) {
    const std::string between = sq::NTGlobal::NTDelimitedStr(text, left, right, true);
    const std::size_t start = left.empty() ? 0 : text.find(left);
    if (start == std::string::npos) {
        SQ_FUZZ_CHECK(between.empty());
        return;
    }
    const std::size_t from = start + left.size();
    const std::size_t stop = right.empty() ? text.size() : text.find(right, from);
    if (stop == std::string::npos) {
        SQ_FUZZ_CHECK(between.empty());
        return;
    }
    SQ_FUZZ_CHECK(text.compare(from, between.size(), between) == 0);
    SQ_FUZZ_CHECK(from + between.size() == stop);
    // Ignoring case finds the bounds no later than an exact search does.
    const std::string loose = sq::NTGlobal::NTDelimitedStr(text, left, right, false);
    SQ_FUZZ_CHECK(loose.size() <= text.size());
    SQ_FUZZ_CHECK(text.find(loose) != std::string::npos);
}

void CheckAddress(const std::string& url) {
    const std::string server = sq::NTGlobal::NomeServerDaURL(url);
    SQ_FUZZ_CHECK(url.find(server) != std::string::npos);
    const bool secure = sq::NTGlobal::NTIniziaCon(url, "https://");
    SQ_FUZZ_CHECK(server.find('/', secure && !server.empty() ? 8 : 0) == std::string::npos);
    const std::string path = sq::NTGlobal::PathRisorsaDaURL(url);
    SQ_FUZZ_CHECK(!path.empty() && path.front() == '/');
    SQ_FUZZ_CHECK(path.size() <= url.size() + 1);
    const std::string stripped = sq::NTGlobal::NTStripNullTerminator(url);
    SQ_FUZZ_CHECK(url.compare(0, stripped.size(), stripped) == 0);
    SQ_FUZZ_CHECK(stripped.find('\0') == std::string::npos);
    SQ_FUZZ_CHECK(stripped.empty() || stripped.back() != ' ');
}

void CheckBuilder(FuzzedDataProvider& input) {
    sq::NTString builder;
    builder.SetBufferSize(input.ConsumeIntegralInRange<long>(-2, 40));
    std::string model;
    while (input.remaining_bytes() > 0) {
        const std::string piece = input.ConsumeRandomLengthString(64);
        switch (input.ConsumeIntegralInRange(0, 3)) {
        case 0:
            builder.Append(piece);
            model += piece;
            break;
        case 1:
            builder.Prepend(piece);
            model.insert(0, piece);
            break;
        case 2:
            builder.AppendLine(piece);
            model += piece + "\r\n";
            break;
        default:
            builder.SetValue(piece);
            model = piece;
            break;
        }
        SQ_FUZZ_CHECK(builder.Value() == model);
        SQ_FUZZ_CHECK(builder.Capacity() % static_cast<std::size_t>(builder.BufferSize()) == 0);
        SQ_FUZZ_CHECK(builder.Capacity() >= model.size());
        const long n = input.ConsumeIntegralInRange<long>(-1, 80);
        SQ_FUZZ_CHECK(builder.FromLeft(n) == model.substr(0, n < 0 ? 0 : n));
        const std::size_t right = n < 0 ? 0 : std::min<std::size_t>(n, model.size());
        SQ_FUZZ_CHECK(builder.FromRight(n) == model.substr(model.size() - right));
        const long first = input.ConsumeIntegralInRange<long>(-3, 80);
        const long last = input.ConsumeIntegralInRange<long>(-3, 80);
        const std::string slice = sq::NTGlobal::NTSubStr(model, first, last);
        SQ_FUZZ_CHECK(slice.size() <= model.size());
        if (first >= 1 && last >= first && static_cast<std::size_t>(last) <= model.size()) {
            SQ_FUZZ_CHECK(slice == model.substr(first - 1, last - first + 1));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string text = input.ConsumeRandomLengthString(256);
    const std::string left = input.ConsumeRandomLengthString(8);
    const std::string right = input.ConsumeRandomLengthString(8);
    CheckEncoding(text);
    CheckDelimited(text, left, right);
    CheckAddress(text);
    SQ_FUZZ_CHECK(sq::NTGlobal::NTIniziaCon(left + text, left));
    SQ_FUZZ_CHECK(sq::NTGlobal::NTFinisceCon(text + left, left));
    if (!left.empty() && sq::NTGlobal::NTIniziaCon(text, left)) {
        SQ_FUZZ_CHECK(sq::NTGlobal::NTDelimitedStr(text, left, "", false) ==
                      text.substr(left.size()));
    }
    CheckBuilder(input);
    return 0;
}
