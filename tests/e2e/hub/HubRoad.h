#pragma once
// The road of a returning player to the hub: an account made as another device would, both
// guide chapters over on the server, and a login with the stored identity.
#include <string>

#include "app/Prewar/Prewar.h"
#include "app/social/xkq_qiandao.h"
#include "e2e/support/GameDriver.h"
#include "kxcore/manager/NetManager.h"

namespace e2e {

// Logs in with the stored identity and waits on the hub until its entry requests are answered.
inline bool enterTheHub(GameDriver& game) {
  if (!game.waitFor("Button_1", nullptr, 400)) return false;
  game.stepFrames(90);
  if (!game.tap("Button_1") || !game.waitForScene(kx::Prewar::kName)) return false;
  game.stepSeconds(0.5);  // the fade into the hub is over and its entry requests are out
  return game.stepUntil([] { return kx::netManager->getRequestBuffer().empty(); });
}

// Claims the day's sign-in when its popup comes up on the hub, as a player does first: the popup
// stands above the hub's other windows until then.
inline bool signInIfDue(GameDriver& game) {
  game.stepSeconds(0.5);
  auto* popup = game.findKind<kx::xkq_qiandao>();
  if (!popup || !popup->isVisible()) return true;
  if (!game.tap("Button_ok", popup)) return false;
  if (!game.stepUntil([] { return kx::netManager->getRequestBuffer().empty(); })) return false;
  auto* gift = game.findKind<kx::wz_getGift>();
  if (!gift || !game.tap("Button_ok", gift)) return false;
  game.stepSeconds(0.5);
  return game.findKind<kx::xkq_qiandao>() == nullptr;
}

// A new account whose guide the server holds at `guideStep`, logged in on the hub with the
// day's sign-in claimed: its popup takes the taps meant for the hub until then.
inline bool playerPastTheGuides(GameDriver& game, long long channelUId, const std::string& name, int guideStep = 33) {
  if (!game.startServer() || !game.boot()) return false;
  if (game.registerAccount(channelUId, name) != 1 || !game.writeIdentityFile(channelUId)) return false;
  if (!game.restart() || !enterTheHub(game)) return false;
  if (!game.request(1029, engine::Value{{"step", guideStep}}).has_value()) return false;
  return game.restart() && enterTheHub(game) && signInIfDue(game);
}

}  // namespace e2e
