#pragma once
// The bullet kinds: the text every bullet carries to say who fired it.
#include <string>

namespace kx {

struct BulletEnumTable {
  const std::string HERO_BULLET = "HERO_BULLET";
  const std::string PET_BULLET = "PET_BULLET";
  const std::string MONSTER_BULLET = "MONSTER_BULLET";
  const std::string HERO_BOOM_BULLET = "HERO_BOOM_BULLET";
};

inline const BulletEnumTable BulletEnum;

// The laser beam's kind; it is not one of the table's kinds.
inline const std::string kHeroJGKind = "HERO_JG";

}  // namespace kx
