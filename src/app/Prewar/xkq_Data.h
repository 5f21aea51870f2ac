#pragma once
// The small table of shared values through which the top bar hands its numbers back to the
// hub status panel.
#include <array>

namespace kx {

struct XkqDataTable {
  double DiamondNumbers = 100;
  double GoldNumbers = 400;
  bool IsQiandao = true;
  std::array<int, 7> QiandaoJilu{1, 0, 0, 0, 0, 0, 0};
};

inline XkqDataTable xkq_Data;

inline void resetXkqData() { xkq_Data = XkqDataTable{}; }

}  // namespace kx
