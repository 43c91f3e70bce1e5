// A line of a bank file that the loader skips or cannot use, for those who prepare banks.
#pragma once

#include <string>
#include <vector>

namespace sq {

enum class BankFaultKind {
    EmptyLine,           // shorter than a tag
    UnknownTag,          // a beginning that is no tag
    LowerCaseTag,        // a tag written in lower case: tags compare with case
    ValueBeforeQuestion, // a question value before the first "QI:"
    BadNumber,           // a number that does not convert
    MissingField,        // a "QI:" line with fewer than four numbers
    NoSuchTopic,         // a topic number with no topic
    DuplicateTopic,      // a topic name already declared (case ignored): adds nothing
    BadAnswerCount,      // an "NR:" value outside 3 to 5
    FieldDoesNotDecode,  // a scrambled value that does not decode
    CutField,            // a scrambled value cut short: its length is not a multiple of five
    LineTooLong,         // a line far beyond any real bank, refused by the loader
    BareCarriageReturn,  // a CR that does not end a CR LF: lines the trainer reads as one
    QuestionWithoutText, // a question with no "QD:" text (on its "QI:" line)
    TooFewAnswers,       // fewer answers than the bank's answer count (on its "QI:" line)
    NoQuestions,         // the whole file: no "QI:" line at all
    NotWindows1252,      // the whole file: another encoding, named in the detail
};

struct BankFault {
    int line = 0; // 1-based; 0 for what concerns the whole file
    BankFaultKind kind = BankFaultKind::UnknownTag;
    std::string detail; // which field, or the decoder's description
};

using BankFaults = std::vector<BankFault>;

} // namespace sq
