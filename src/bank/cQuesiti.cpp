#include "bank/cQuesiti.h"

#include "bank/BankError.h"
#include "bank/BankStorage.h"
#include "platform/Random.h"

#include <charconv>
#include <optional>

namespace sq {

namespace {

// The code of a key "cod" + decimal, written as the collection writes it (no sign, no
// leading zero): anything else names no item.
std::optional<std::int32_t> CodeOfKey(std::string_view key) {
    if (key.size() < 4) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        if ((key[i] | 0x20) != "cod"[i]) {
            return std::nullopt;
        }
    }
    std::string_view digits = key.substr(3);
    if (digits.size() > 1 && digits[0] == '0') {
        return std::nullopt;
    }
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size() ||
        (digits[0] == '-' && (digits.size() < 2 || digits[1] == '0'))) {
        return std::nullopt;
    }
    return value;
}

int DigitAt(std::string_view digits, std::size_t index) {
    if (index >= digits.size() || digits[index] < '0' || digits[index] > '9') {
        throw BankError("Conversione non valida alla posizione " + std::to_string(index + 1));
    }
    return digits[index] - '0';
}

template <typename Field> std::string DigitsOf(const std::vector<QuesitoPtr>& items, Field field) {
    std::string out;
    out.reserve(items.size());
    for (const auto& q : items) {
        out += std::to_string((*q).*field);
    }
    return out;
}

} // namespace

const QuesitoPtr& cQuesiti::Item(int position) const {
    if (position < 1 || position > Count()) {
        throw BankError("Quesito alla posizione " + std::to_string(position) + " inesistente");
    }
    return items_[static_cast<std::size_t>(position - 1)];
}

const QuesitoPtr& cQuesiti::Item(std::string_view key) const {
    if (auto code = CodeOfKey(key)) {
        if (auto index = IndexOf(*code)) {
            return items_[*index];
        }
    }
    throw BankError("Quesito \"" + std::string(key) + "\" inesistente");
}

QuesitoPtr cQuesiti::ItemByCodice(std::int32_t codice) const {
    auto index = IndexOf(codice);
    return index ? items_[*index] : nullptr;
}

void cQuesiti::Reserve(std::size_t n) {
    items_.reserve(n);
    if (!dense_ && mapped_) {
        byCode_.reserve(n);
    }
}

std::string cQuesiti::RisposteDate() const {
    return DigitsOf(items_, &cQuesito::RispostaData);
}

std::string cQuesiti::RisposteCorrette() const {
    return DigitsOf(items_, &cQuesito::RispostaCorretta);
}

void cQuesiti::SetRisposteDate(std::string_view digits) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        items_[i]->RispostaData = DigitAt(digits, i);
    }
}

void cQuesiti::SetRisposteCorrette(std::string_view digits) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        items_[i]->RispostaCorretta = DigitAt(digits, i);
    }
}

void cQuesiti::SetRisposteCorretteFix(std::string_view digits) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const int saved = DigitAt(digits, i);
        cQuesito& q = *items_[i];
        if (q.RispostaData != 0 && q.RispostaCorretta != saved) {
            q.SwapRisposte(q.RispostaCorretta, saved);
            q.RispostaCorretta = saved;
        }
    }
}

int cQuesiti::NumRisposteEsatte() const {
    int count = 0;
    for (const auto& q : items_) {
        count += q->RispostaData != 0 && q->RispostaData == q->RispostaCorretta ? 1 : 0;
    }
    return count;
}

int cQuesiti::NumberOfCorrectAnswers(int lettera) const {
    int count = 0;
    for (const auto& q : items_) {
        count += q->RispostaCorretta == lettera ? 1 : 0;
    }
    return count;
}

std::optional<std::uint32_t> cQuesiti::IndexOf(std::int32_t codice) const {
    if (dense_) {
        if (codice >= 1 && codice <= Count()) {
            return static_cast<std::uint32_t>(codice - 1);
        }
        return std::nullopt;
    }
    if (!mapped_) {
        byCode_.clear();
        byCode_.reserve(items_.size());
        for (std::uint32_t i = 0; i < items_.size(); ++i) {
            byCode_.emplace(items_[i]->Codice, i);
        }
        mapped_ = true;
    }
    auto it = byCode_.find(codice);
    return it == byCode_.end() ? std::nullopt : std::optional<std::uint32_t>(it->second);
}

void cQuesiti::Insert(QuesitoPtr quesito) {
    const std::int32_t codice = quesito->Codice;
    if (IndexOf(codice)) {
        throw BankError("Codice di quesito duplicato: " + std::to_string(codice));
    }
    const auto index = static_cast<std::uint32_t>(items_.size());
    if (dense_ && codice != Count() + 1) {
        dense_ = false;
        mapped_ = true;
        byCode_.reserve(items_.capacity());
        for (std::uint32_t i = 0; i < index; ++i) {
            byCode_.emplace(static_cast<std::int32_t>(i + 1), i);
        }
    }
    if (!dense_) {
        byCode_.emplace(codice, index);
    }
    items_.push_back(std::move(quesito));
}

void cQuesiti::Append(const QuesitoPtr& quesito) {
    if (dense_ && quesito->Codice != Count() + 1) {
        dense_ = false;
        mapped_ = false;
    }
    if (!dense_ && mapped_) {
        byCode_.emplace(quesito->Codice, static_cast<std::uint32_t>(items_.size()));
    }
    items_.push_back(quesito);
}

void cQuesiti::AdoptStorage(const std::shared_ptr<BankStorage>& storage) {
    if (!items_.empty()) {
        throw BankError("Raccolta di quesiti non vuota");
    }
    items_.reserve(storage->questions.size());
    for (cQuesito& q : storage->questions) {
        if (q.Codice != Count() + 1) {
            throw BankError("Codice di quesito fuori ordine: " + std::to_string(q.Codice));
        }
        // Shares the storage's ownership: no allocation of its own for each question.
        items_.emplace_back(storage, &q);
    }
}

QuesitoPtr cQuesiti::Add(std::int32_t codice) {
    auto quesito = std::make_shared<cQuesito>();
    quesito->Codice = codice;
    Insert(quesito);
    return quesito;
}

QuesitoPtr cQuesiti::AddObject(QuesitoPtr quesito) {
    if (!quesito) {
        throw BankError("Quesito mancante");
    }
    Insert(quesito);
    return quesito;
}

void cQuesiti::ShuffleAnswers() {
    Random::Reseed();
    for (const auto& q : items_) {
        q->ShuffleAnswers(numRisposte_);
    }
}

void cQuesiti::Clear() {
    items_.clear();
    byCode_.clear();
    dense_ = true;
    mapped_ = true;
}

} // namespace sq
