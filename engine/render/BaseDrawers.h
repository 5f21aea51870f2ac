#pragma once
namespace engine {
class DrawRegistry;
// Sprites, colour layers, system-font labels and digit atlases.
void registerBaseDrawers(DrawRegistry& registry);
}  // namespace engine
