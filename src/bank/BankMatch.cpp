/*
 * Pairs the questions of an old bank with those of a new one from their fingerprints, in two
 * passes. Each pass builds (key, index) lists, sorts them and hands runs of equal keys to
 * ForEqualRuns, which walks both lists once, as in a merge. The first pass keys on the text hash
 * and pairs equal runs copy by copy. The second keys on official number and topic, uses only
 * questions the first left unpaired on both sides, and links a run only when it holds one old and
 * one new question. The zeros left in newCodeOf and the `taken` flags carry what the first pass
 * used into the second.
 */
#include "bank/BankMatch.h"

#include <algorithm>
#include <utility>

namespace sq {

namespace {

using Keyed = std::pair<std::uint64_t, std::int32_t>; // key, 0-based index

// Walks two lists sorted by key and calls pair(oldRun, newRun) for every key both hold.
template <typename Pair>
void ForEqualRuns(const std::vector<Keyed>& olds, const std::vector<Keyed>& news, Pair pair) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < olds.size() && j < news.size()) {
        if (olds[i].first < news[j].first) {
            ++i;
        } else if (news[j].first < olds[i].first) {
            ++j;
        } else {
            // Both lists are sorted, so every entry with this key follows on from here; iEnd and
            // jEnd end one past each run.
            const std::uint64_t key = olds[i].first;
            std::size_t iEnd = i;
            while (iEnd < olds.size() && olds[iEnd].first == key) {
                ++iEnd;
            }
            std::size_t jEnd = j;
            while (jEnd < news.size() && news[jEnd].first == key) {
                ++jEnd;
            }
            // The callback gets the half-open ranges [i, iEnd) and [j, jEnd); the walk then skips
            // both runs whole, so each shared key reaches `pair` once.
            pair(i, iEnd, j, jEnd);
            i = iEnd;
            j = jEnd;
        }
    }
}

// The official number goes in the high 32 bits and the topic hash in the low 32, so two questions
// share a key only when both agree; a negative number keeps its bit pattern, e.g. -1 gives
// 0xFFFFFFFF in the high half.
std::uint64_t NumberKey(const QuestionFingerprint& q) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(q.officialNumber)) << 32) |
           q.topic;
}

} // namespace

// Codes are 1-based: 0, negatives and codes past the old bank's size give 0, the same value a
// dropped question holds.
std::int32_t BankMatch::NewCode(std::int32_t oldCode) const {
    if (oldCode < 1 || static_cast<std::size_t>(oldCode) > newCodeOf.size()) {
        return 0;
    }
    return newCodeOf[static_cast<std::size_t>(oldCode - 1)];
}

bool BankMatch::KeepsEveryCode() const {
    // A new bank of another size gains or loses questions even when every old code maps to itself.
    if (static_cast<std::size_t>(newCount) != newCodeOf.size()) {
        return false;
    }
    for (std::size_t i = 0; i < newCodeOf.size(); ++i) {
        if (newCodeOf[i] != static_cast<std::int32_t>(i) + 1) {
            return false;
        }
    }
    return true;
}

BankMatch MatchBanks(const BankSignature& before, const BankSignature& after) {
    const auto& olds = before.questions;
    const auto& news = after.questions;
    BankMatch match;
    match.newCount = static_cast<std::int32_t>(news.size());
    // Every old question starts as Dropped with code 0; only a link from one of the passes changes
    // it.
    match.newCodeOf.assign(olds.size(), 0);
    match.kindOf.assign(olds.size(), MatchKind::Dropped);
    std::vector<bool> taken(news.size(), false);

    // Stores the 1-based new code and marks the new question used, so the second pass leaves it
    // alone.
    auto link = [&](std::int32_t oldIndex, std::int32_t newIndex, MatchKind kind) {
        match.newCodeOf[static_cast<std::size_t>(oldIndex)] = newIndex + 1;
        match.kindOf[static_cast<std::size_t>(oldIndex)] = kind;
        taken[static_cast<std::size_t>(newIndex)] = true;
    };

    // Sorting (key, index) keeps duplicates in code order, so the k-th copy of a question in
    // the old bank goes to the k-th copy in the new one.
    std::vector<Keyed> oldKeys;
    std::vector<Keyed> newKeys;
    oldKeys.reserve(olds.size());
    newKeys.reserve(news.size());
    for (std::size_t i = 0; i < olds.size(); ++i) {
        oldKeys.emplace_back(olds[i].text, static_cast<std::int32_t>(i));
    }
    for (std::size_t j = 0; j < news.size(); ++j) {
        newKeys.emplace_back(news[j].text, static_cast<std::int32_t>(j));
    }
    std::sort(oldKeys.begin(), oldKeys.end());
    std::sort(newKeys.begin(), newKeys.end());
    ForEqualRuns(oldKeys, newKeys,
                 [&](std::size_t i, std::size_t iEnd, std::size_t j, std::size_t jEnd) {
                     // Pairs index by index until the shorter run ends: with three old copies and
                     // two new ones, the third old copy stays unpaired and can still match by
                     // number.
                     for (; i < iEnd && j < jEnd; ++i, ++j) {
                         link(oldKeys[i].second, newKeys[j].second, MatchKind::SameText);
                         ++match.sameText;
                     }
                 });

    // The vectors are reused for the second pass, which keeps only questions still unpaired on
    // both sides and never keys official number 0.
    oldKeys.clear();
    newKeys.clear();
    for (std::size_t i = 0; i < olds.size(); ++i) {
        if (match.newCodeOf[i] == 0 && olds[i].officialNumber != 0) {
            oldKeys.emplace_back(NumberKey(olds[i]), static_cast<std::int32_t>(i));
        }
    }
    for (std::size_t j = 0; j < news.size(); ++j) {
        if (!taken[j] && news[j].officialNumber != 0) {
            newKeys.emplace_back(NumberKey(news[j]), static_cast<std::int32_t>(j));
        }
    }
    std::sort(oldKeys.begin(), oldKeys.end());
    std::sort(newKeys.begin(), newKeys.end());
    // Two questions left with one number and topic cannot be told apart: neither is guessed.
    ForEqualRuns(oldKeys, newKeys,
                 [&](std::size_t i, std::size_t iEnd, std::size_t j, std::size_t jEnd) {
                     // For example, two old questions numbered 12 in one topic against one new one
                     // leave all three unpaired: the old ones stay Dropped and the new one counts
                     // as added.
                     if (iEnd - i == 1 && jEnd - j == 1) {
                         link(oldKeys[i].second, newKeys[j].second, MatchKind::SameNumber);
                         ++match.sameNumber;
                     }
                 });

    // Each old question is linked at most once, so whatever neither pass counted is dropped.
    match.dropped = static_cast<std::int32_t>(olds.size()) - match.sameText - match.sameNumber;
    return match;
}

} // namespace sq
