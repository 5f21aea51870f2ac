/*
 * Builds its stage from one fixed layout through the inherited `build`.
 */
#include "app/combat/JiaoxueMapLayer.h"

namespace kx {

void JiaoxueMapLayer::onCreate() { build("res/jiaoxueguanqia/jiaoxueguanqia.csb", "0", true, true); }

}  // namespace kx
