/*
 * Keeps named factories in a vector searched from the front, which preserves registration order at
 * the price of a linear lookup.
 */
#include "kxcore/ClassRegistry.h"

#include "engine/io/Log.h"

namespace kx {

void ClassRegistry::add(const std::string& name, Factory factory) {
  for (auto& entry : entries_) {
    if (entry.name == name) {
      // Replacing in place keeps the entry's position and leaves each name in the list once.
      entry.factory = std::move(factory);
      return;
    }
  }
  entries_.push_back(Entry{name, std::move(factory)});
}

const ClassRegistry::Entry* ClassRegistry::find(const std::string& name) const {
  for (const auto& entry : entries_) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

bool ClassRegistry::has(const std::string& name) const { return find(name) != nullptr; }

std::shared_ptr<engine::Node> ClassRegistry::create(const std::string& name) const {
  const Entry* entry = find(name);
  // An entry with an empty factory counts as present in has(), yet is refused here, since calling
  // an empty std::function throws.
  if (!entry || !entry->factory) {
    engine::Log::error("ClassRegistry: no class named " + name);
    return nullptr;
  }
  return entry->factory();
}

std::vector<std::string> ClassRegistry::names() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& entry : entries_) out.push_back(entry.name);
  return out;
}

}  // namespace kx
