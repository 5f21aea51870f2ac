#pragma once
namespace engine {
class DrawRegistry;
// Particle systems, motion streaks, progress timers and the two clipping nodes.
void registerEffectDrawers(DrawRegistry& registry);
}  // namespace engine
