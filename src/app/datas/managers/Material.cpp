/*
 * Merges a received stack into the record's `materials` by `materialId`, creating the list when it
 * is missing.
 */
#include "app/datas/managers/Material.h"

#include "app/datas/DataManager.h"

namespace kx {

void MaterialTable::addMaterial(const Value& stack) const {
  Value* record = DataManager.baseData();
  if (!record) return;
  Value& materials = (*record)["materials"];
  if (!materials.is_array()) materials = Value::array();
  const long long id = engine::getInt(stack, "materialId");
  bool merged = false;
  for (auto& owned : materials) {
    if (engine::getInt(owned, "materialId") != id) continue;
    // Owning 5 and receiving 3 gives 8; the other fields of the owned stack stay as they are.
    owned["count"] = engine::getInt(owned, "count") + engine::getInt(stack, "count");
    merged = true;
  }
  if (!merged) materials.push_back(stack);
}

}  // namespace kx
