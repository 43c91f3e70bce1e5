#include "bank/cArgomenti.h"

#include "bank/BankError.h"
#include "platform/Cp1252.h"

namespace sq {

const ArgomentoPtr& cArgomenti::Item(int position) const {
    if (position < 1 || position > Count()) {
        throw BankError("Argomento " + std::to_string(position) + " inesistente");
    }
    return items_[static_cast<std::size_t>(position - 1)];
}

const ArgomentoPtr& cArgomenti::Item(std::string_view name) const {
    auto it = byName_.find(FoldCaseCp1252(name));
    if (it == byName_.end()) {
        throw BankError("Argomento \"" + std::string(name) + "\" inesistente");
    }
    return items_[it->second];
}

ArgomentoPtr cArgomenti::SafeItem(int position) const {
    if (position < 1 || position > Count()) {
        return nullptr;
    }
    return items_[static_cast<std::size_t>(position - 1)];
}

ArgomentoPtr cArgomenti::SafeItem(std::string_view name) const {
    auto it = byName_.find(FoldCaseCp1252(name));
    return it == byName_.end() ? nullptr : items_[it->second];
}

ArgomentoPtr cArgomenti::Add(std::string_view name) {
    auto [it, inserted] = byName_.try_emplace(FoldCaseCp1252(name), items_.size());
    if (!inserted) {
        return items_[it->second];
    }
    auto topic = std::make_shared<cArgomento>();
    topic->Codice = Count() + 1;
    topic->Descrizione = std::string(name);
    items_.push_back(topic);
    return topic;
}

void cArgomenti::Clear() {
    items_.clear();
    byName_.clear();
}

} // namespace sq
