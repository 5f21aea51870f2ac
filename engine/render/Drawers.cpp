#include "engine/render/BaseDrawers.h"
#include "engine/render/DrawRegistry.h"
#include "engine/render/EffectDrawers.h"
#include "engine/render/UiDrawers.h"

namespace engine {

// Base kinds first: among several matching registrations the latest wins.
void registerEngineDrawers(DrawRegistry& registry) {
  registerBaseDrawers(registry);
  registerUiDrawers(registry);
  registerEffectDrawers(registry);
}

}  // namespace engine
