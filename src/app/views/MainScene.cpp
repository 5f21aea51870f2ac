/*
 * Runs the start view as a chain of timed steps. The first onEnter starts the logo, and then
 * either the logo's action sequence or, when the logo is skipped, a short timer calls showLogin.
 * The login's black layer is added after the white one, which is not removed here.
 */
#include "app/views/MainScene.h"

#include "app/MyApp.h"
#include "app/login/LoginLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/LayerColor.h"
#include "engine/base/Sprite.h"
#include "kxcore/manager/UIBase.h"
#include "kxcore/tools/Timers.h"

namespace kx {

MainScene::MainScene(std::shared_ptr<MyApp> app, const std::string& name) : app_(std::move(app)) { setName(name); }

void MainScene::onEnter() {
  // A repeated onEnter must not play the logo again or add a second login screen.
  if (started_) return;
  started_ = true;
  showLogo();
}

void MainScene::showLogo() {
  const bool skip = app_ && app_->skipLogo;
  if (skip) {
    scheduleOnce(this, [this] { showLogin(); }, kSkipLogoDelay);
    return;
  }
  auto white = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255));
  addChild(white);

  auto logo = engine::Sprite::create(app_ ? app_->logoFile : std::string());
  logo->setPosition(engine::Director::instance().getCenter());
  logo->setOpacity(0);
  white->addChild(logo);

  // showLogin is called 0.3 + 0.3 + 1.0 + 0.4 = 2.0 s after the sequence starts, once the logo has
  // faded out; RemoveSelf then applies to the logo alone.
  logo->runAction(engine::Sequence::create(engine::DelayTime::create(kLogoWait), engine::FadeIn::create(kLogoFadeIn),
                                           engine::DelayTime::create(kLogoHold),
                                           engine::FadeOut::create(kLogoFadeOut),
                                           engine::CallFunc::create([this] { showLogin(); }),
                                           engine::RemoveSelf::create()));
}

void MainScene::showLogin() {
  auto black = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255));
  addChild(black);
  auto login = UIBase::create<LoginLayer>();
  black->addChild(login);
  login->runMyAction();
}

}  // namespace kx
