/*
 * Plays a banner that starts out hidden, with the panel at zero opacity and the star at zero
 * scale. Setting its data fades the panel in, pops the star, tells the star panel and fades out
 * again.
 */
#include "app/combat/FinishStarCell.h"

#include "app/combat/StarCell.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/ui/Text.h"

namespace kx {

void FinishStarCell::onCreate() {
  addCsbFile("res/Combat interface/Finish M.csb");
  panel = getComponent("Panel_1", "Panel", "59");
  text = getComponent("Text_1", "Text", "61");
  sprite2 = getComponent("Sprite_2", "Sprite", "39");
  sprite3 = getComponent("Sprite_3", "Sprite", "97");
  if (panel) panel->setOpacity(0);
  if (sprite3) sprite3->setScale(0);
  layerBg->setVisible(false);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeThroughable);
}

void FinishStarCell::setData(const std::string& message, int star) {
  if (message.empty() || !panel) return;
  if (auto* label = dynamic_cast<engine::Text*>(text)) label->setString(message);
  // Weak pointers, because the callback runs later: a node that is gone by then is skipped.
  std::weak_ptr<engine::Node> starPanel = parent;
  std::weak_ptr<engine::Node> popStar = sprite3 ? sprite3->ptr() : nullptr;
  auto pop = engine::CallFunc::create([starPanel, popStar, star] {
    if (auto node = popStar.lock()) {
      node->runAction(engine::Sequence::create(engine::ScaleTo::create(0.3f, 1.5f), engine::ScaleTo::create(0.15f, 0.8f),
                                               engine::ScaleTo::create(0.1f, 1.0f)));
    }
    if (auto cell = std::dynamic_pointer_cast<StarCell>(starPanel.lock())) cell->setData(engine::Value(star));
  });
  // The star pops 0.8 s in (0.3 + 0.5). The callback takes no time of its own, so the fade-out
  // starts at 1.8 s and ends at 2.8 s.
  panel->runAction(engine::Sequence::create(engine::FadeIn::create(0.3f), engine::DelayTime::create(0.5f), pop,
                                            engine::DelayTime::create(1.0f), engine::FadeOut::create(1.0f)));
}

}  // namespace kx
