#include "platform/defaults_entries.h"

namespace orbitdeck {

DefaultsEntryChanges entryChanges(const DefaultsEntries& before, const DefaultsEntries& after) {
    DefaultsEntryChanges changes;
    for (const auto& [id, entry] : after)
        if (const auto found = before.find(id); found == before.end() || found->second != entry)
            changes.insert_or_assign(id, entry);
    for (const auto& [id, entry] : before)
        if (!after.contains(id))
            changes.insert_or_assign(id, std::nullopt);
    return changes;
}

void addEntryChanges(DefaultsEntryChanges& earlier, const DefaultsEntryChanges& later) {
    for (const auto& [id, entry] : later)
        earlier.insert_or_assign(id, entry);
}

void applyEntryChanges(DefaultsEntries& entries, const DefaultsEntryChanges& changes) {
    for (const auto& [id, entry] : changes) {
        if (entry)
            entries.insert_or_assign(id, *entry);
        else
            entries.erase(id);
    }
}

} // namespace orbitdeck
