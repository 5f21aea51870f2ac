/*
 * Builds the store banner from its layout and binds its button to a click sound; pressing the
 * button starts nothing else, and the background layer stays hidden.
 */
#include "app/Prewar/PrewarStoreCell.h"

#include "app/Prewar/HubButtons.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "engine/ui/Button.h"

namespace kx {

void PrewarStoreCell::onCreate() {
  addCsbFile(kLayout);
  button = getComponent<engine::Button>("Button_enter", "Button");
  onButtonEnd(button, [] { MusicManager.setEffect(1, Config.MusicType.Effectanniu); });
  layerBg->setVisible(false);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeThroughable);
}

}  // namespace kx
