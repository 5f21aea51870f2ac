#include "app/combat/DramaLevelMap1.h"

#include "app/datas/MyConfig.h"

namespace kx {

void DramaLevelMap1::onCreate() {
  isBoss = false;
  // Without a layout name the layer stays empty.
  if (Config.currentName.empty()) {
    layerBg->setVisible(false);
    setPopType(UIPopTypeShowDirect);
    setClickType(UIClickTypeThroughable);
    return;
  }
  build("res/juqingmoshi/" + Config.currentName + ".csb", "0", true, std::nullopt);
}

}  // namespace kx
