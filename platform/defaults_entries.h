#pragma once

#include "platform/defaults_value.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace orbitdeck {

// A stored value read as entries keyed by id (a set of ids, a map from an id to its value), so
// that what two writers changed in it merges entry by entry instead of one whole value
// replacing the other's.
using DefaultsEntries = std::map<std::string, std::string>;

// How a key's value reads as entries and is written back; none for a value of another shape.
struct DefaultsEntryCodec {
    std::function<std::optional<DefaultsEntries>(const DefaultsValue&)> read;
    std::function<std::optional<DefaultsValue>(const DefaultsEntries&)> write;
};

// The changes one writer made to such a value: an id set to an entry, or removed (none).
using DefaultsEntryChanges = std::map<std::string, std::optional<std::string>>;

// What turns before into after.
DefaultsEntryChanges entryChanges(const DefaultsEntries& before, const DefaultsEntries& after);
// later applied after earlier: an id both changed ends as later left it.
void addEntryChanges(DefaultsEntryChanges& earlier, const DefaultsEntryChanges& later);
void applyEntryChanges(DefaultsEntries& entries, const DefaultsEntryChanges& changes);

} // namespace orbitdeck
