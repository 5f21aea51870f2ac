#pragma once
namespace engine {
class DrawRegistry;
// The widgets of engine/ui: panels, buttons, texts, digit atlases, images, loading bars,
// scroll views, check boxes and text fields; a clipping widget clips its subtree.
void registerUiDrawers(DrawRegistry& registry);
}  // namespace engine
