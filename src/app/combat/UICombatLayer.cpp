/*
 * Runs a battle from set-up through its stages to the hero's death or the level's end. Two clocks
 * drive it: mapTick scrolls the current map and decides stage changes, while the per-frame update
 * spawns placeholders and resolves hits as long as the hero lives. They share mapTab, indexed from
 * 1 by currentMapCount. In endless mode the list alternates combat and reward maps: a boss's death
 * appends the next combat map, the end of a reward map the next reward map. Much of the code runs
 * only while useChongciID is 0.
 */
#include "app/combat/UICombatLayer.h"

#include <algorithm>
#include <cmath>

#include "app/combat/BulletLayer.h"
#include "app/combat/Combat.h"
#include "app/combat/InfiniteBG.h"
#include "app/combat/JiaoxueMapLayer.h"
#include "app/combat/DramaLevelMap1.h"
#include "app/combat/MapLayer1.h"
#include "app/combat/MonsterLayer.h"
#include "app/combat/Successed.h"
#include "app/datas/BulletEnum.h"
#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "app/datas/objects/Monster.h"
#include "app/datas/objects/Pet.h"
#include "app/datas/objects/Role.h"
#include "app/newbieGuide/NewGuildeLayer.h"
#include "app/results/BattleWin.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/anim/Armature.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "kxcore/ClassRegistry.h"
#include "kxcore/tools/Timers.h"

namespace kx {
namespace {

constexpr int kHudZ = 5;
constexpr int kBulletLayerZ = 5;
constexpr int kFlashZ = 5;
constexpr int kBackdropZ = -10;
constexpr int kRewardBackdropZ = -9;
constexpr long long kLevelBannerValue = 456;  // the level-clear banner shows no figure
constexpr int kMapZ = -1;
constexpr int kSpeedLineZ = 12;
constexpr double kRewardTopSpeed = 36.5;
constexpr double kRewardBackdropStep = 10;
constexpr double kStageSkipMetres = 3500;
constexpr const char* kRewardBackdrop = "jiangliguanqia.png";

long long nowSeconds() { return engine::Director::instance().now(); }

// Looks the step up with find, so asking about an unknown step does not insert it into the guide
// data.
bool guideStepDone(int step) {
  auto it = Config.guide.guideData.find(step);
  return it != Config.guide.guideData.end() && it->second.isGuide;
}

// Gives 0 when the monster has no data row, so such a kill adds no points.
double rowNumber(const Monster& monster, const char* key) {
  if (!monster.data || !monster.data->data) return 0;
  return engine::getNumber(*monster.data->data, key);
}

}  // namespace

UICombatLayer::UICombatLayer() : kxclass("UICombatLayer") {}

UICombatLayer::~UICombatLayer() = default;

std::shared_ptr<UICombatLayer> UICombatLayer::create() {
  auto layer = std::make_shared<UICombatLayer>();
  // Runs after make_shared because set-up hands out ptr(), which needs the layer to be owned by a
  // shared pointer already.
  layer->construct();
  return layer;
}

int UICombatLayer::burstSizeByPower(int level) {
  static constexpr int kShots[4] = {4, 4, 5, 7};
  // Levels outside the table are clamped: 0 and below give 4 shots, 3 and above give 7.
  return kShots[std::clamp(level, 0, 3)];
}

// The limits are inclusive: 7 seconds still earns grade 4, 8 seconds grade 3, and anything over 15
// grade 1.
int UICombatLayer::clearGrade(long long seconds) {
  if (seconds <= 4) return 5;
  if (seconds <= 7) return 4;
  if (seconds <= 10) return 3;
  if (seconds <= 15) return 2;
  return 1;
}

// The raw pointer stays valid as long as roleTab holds the hero.
Role* UICombatLayer::hero() const { return roleTab.empty() ? nullptr : roleTab.front().get(); }

bool UICombatLayer::heroAlive() const {
  Role* role = hero();
  return role && role->getState() != RoleActionState::Dead;
}

bool UICombatLayer::guidedBattle() const { return Config.Mode && Config.isOpenGuide; }

// Positions count from 1, so 0 and anything past the end give null.
StageMapLayer* UICombatLayer::mapAt(int position) const {
  if (position < 1 || position > static_cast<int>(mapTab.size())) return nullptr;
  return mapTab[static_cast<size_t>(position - 1)].get();
}

double UICombatLayer::panelWidth(const StageMapLayer& map) {
  return map.PanelJiRong ? map.PanelJiRong->getContentSize().width : 0;
}

// ---------------------------------------------------------------------------------------------
// Set-up

void UICombatLayer::construct() {
  useChongciID = 0;
  // These counters live in the global Config and would otherwise carry over from the battle
  // before.
  Config.allMonsterSpeed = 1;
  Config.ReviveNum = 0;
  Config.jinengNum = 0;

  initView();

  if (Config.Mode) {
    bg = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255));
    addChild(bg, kFlashZ);
    bg2 = engine::Sprite::create(kRewardBackdrop);
    bg2->setAnchorPoint(engine::Vec2(0, 0));
    bg2->setPosition(-2, 0.08f);
    addChild(bg2, kRewardBackdropZ);
    bg3 = engine::Sprite::create(kRewardBackdrop);
    bg3->setAnchorPoint(engine::Vec2(0, 0));
    // The second copy starts 2 pixels inside the first, so no gap shows between them;
    // jianglibgeshi keeps this overlap when it wraps a copy.
    bg3->setPosition(bg2->getPositionX() + bg2->getContentSize().width - 2, 0.08f);
    addChild(bg3, kRewardBackdropZ);
    for (engine::Node* node : {static_cast<engine::Node*>(bg.get()), static_cast<engine::Node*>(bg2.get()),
                               static_cast<engine::Node*>(bg3.get())}) {
      // The cover and both backdrops stay attached but are faded out at once; chageScene brings
      // them back by opacity.
      node->runAction(engine::FadeOut::create(0.001));
    }
  }

  count = 0;
  bosstime = 0;
  ostime = 0;
  ostime2 = 0;
  // Creates the banner now, then hides it, so that a boss clear later finds it ready.
  battleWin();
  if (battle) battle->setVisible(false);
  // On this layer true means "waiting for a boss to reach its place"; updateCollision clears it.
  bossGod = true;
}

void UICombatLayer::initView() {
  // Asking for a reset gives this battle fresh monster and bullet layers instead of those shared
  // by the last one.
  monsterLayer = MonsterLayer::getInstance(true);
  addChild(monsterLayer);
  monsterLayer->startSchedule();
  bulletLayer = BulletLayer::getInstance(true);
  addChild(bulletLayer, kBulletLayerZ);
  bulletLayer->startSchedule();

  // Creates combat, which the code from here on uses without a null check.
  initData();

  bulletstate = true;
  combat->setParent(ptr());
  infiniteBg = UIBase::create<InfiniteBG>();
  addChild(infiniteBg, kBackdropZ);
  infiniteBg->startSchedule();

  // The timer runs through the whole battle and suduxianNew merely gates it, on from chageScene
  // and off in zhenping.
  scheduleForever(this, [this] { if (suduxianNew) suduxian(); }, 0.4);
  scheduleForever(this, [this] { CoinMovingTrack2(); }, 0.01);

  // Comes before the pets, the fire timer and the run, which need the hero, and after initView has
  // made monsterLayer, which receives him as target.
  createHero();
  Role* role = hero();

  if (Config.isOpenGuide) {
    // Holds the hero's fire in a guided battle until startRun switches it on.
    role->isbullet = false;
    if (!guideStepDone(3)) {
      for (engine::Node* widget : {static_cast<engine::Node*>(combat->buttonKaiShi),
                                   static_cast<engine::Node*>(combat->skillBtn),
                                   static_cast<engine::Node*>(combat->skillBar), combat->skillBarBG}) {
        if (widget) widget->setVisible(false);
      }
    }
  }
  if (Config.isPet && (!Config.isOpenGuide || guideStepDone(3))) {
    pet = Pet::create();
    pet2 = Pet::create();
    addChild(pet);
    addChild(pet2);
    pet->setPosition(role->getPosition());
    pet2->setPosition(role->getPosition());
    role->setPet(pet, pet2);
  }

  role->initAction([this] {
    // The check keeps a single fire timer even if the hero's callback comes more than once.
    if (!action3) action3 = scheduleForever(this, [this] { fireBurst(); }, kFireSeconds);
  });

  createMaps();

  currentMapLength = 0;
  currentPosX = 0;
  posx = 0;
  add = 3;
  // Only sets the rate a, the speed difference spread over 2 seconds; chongciDiaoyong uses it to
  // brake.
  jiangliAcceleration(kRunAdd, kRewardTopSpeed, 2);

  // The run starts after the delay this call returns, so the hero has time to enter first.
  const double wait = guanqiaChongciCon();
  scheduleOnce(this, [this] { startRun(); }, wait);

  StageMapLayer* first = mapAt(1);
  if (first && first->isBoss) {
    combat->endboss(false, true, true);
  } else {
    combat->endboss(true, false, true);
  }
}

void UICombatLayer::initData() {
  indexid = 1;
  count = 0;
  score = 0;
  combat = Combat::create();
  addChild(combat, kHudZ);
  runLenghtScale = 5;
  // Laser damage per hit is one and a half times the attack: 20 gives 30.
  JGshanghai = engine::getNumber(DataManager.actorData, "attack") * 1.5;
  combat->updateHp(1, 1);
  combat->updateBossMeter(0, 100);
  combat->updateStar(0);
  combat->updateScore(0);
  combat->updateWarmBlood(0, 100);
  combat->updateCombo(0);
}

void UICombatLayer::createHero() {
  auto role = Role::create();
  Role::Data record;
  record.bulletId = 1;
  record.id = 1;
  record.atk = engine::getNumber(DataManager.actorData, "attack");
  role->initView(record);
  role->setPosition(-role->getContentSize().width / 2, kScreenHeight / 2);
  addChild(role);
  roleTab.push_back(role);
  // The monster layer keeps only a weak pointer, so the hero's life is governed by roleTab and the
  // node tree.
  monsterLayer->setTargetRole(role);

  citie = engine::Armature::create("citie1");
  citie->setVisible(false);
  citie->setPosition(-150, 0);
  role->addChild(citie);
}

void UICombatLayer::createMaps() {
  if (Config.Mode) {
    // Both counts must be set before the layers are created, as these pick their layout from them.
    // A start of 7 gives combat layout 1 and reward layout 4.
    const int start = DataManager.guanqiachongci ? 7 : 1;
    Config.currentCombatMapCount = start;
    Config.currentRewardsMapCount = start;
    if (Config.isOpenGuide) {
      mapTab.push_back(JiaoxueMapLayer::create());
    } else {
      mapTab.push_back(MapLayer1::create());
    }
    // The reward map sits directly behind the combat map because mapSwitch takes the next position
    // as the reward.
    mapTab.push_back(Successed::create());
  } else {
    mapTab.push_back(DramaLevelMap1::create());
  }
  for (const auto& map : mapTab) {
    addChild(map, kMapZ);
    map->setVisible(false);
  }
  // The first map is the one being played.
  if (!mapTab.empty()) mapTab.front()->setVisible(true);
  currentMapCount = 1;
}

void UICombatLayer::startRun() {
  if (combat->skillBtn) {
    combat->skillBtn->setEnabled(true);
    combat->skillBtn->setTouchEnabled(true);
  }
  Role* role = hero();
  // Fire and the map clock start together. In the first guide step this is passed on as a callback
  // instead, so the run waits for the guide.
  auto fireAndRun = [this] {
    if (Role* r = hero()) r->isbullet = true;
    mapAction();
  };
  if (Config.isOpenGuide) {
    if (!guideStepDone(1)) {
      // Marked before the guide opens, so a later start does not show it again.
      Config.guide.guideData[1].isGuide = true;
      GuideShowOptions options;
      options.guide_no = 1;
      options.type = 2;
      NewGuildeLayer::show(role->ptr(), fireAndRun, options);
    } else if (Config.guide.propAbout) {
      Config.guide.propAbout = false;
      createItemAbout();
    } else {
      fireAndRun();
    }
  } else {
    fireAndRun();
  }
  cantouch = 2;
  if (Config.Mode) {
    if (DataManager.guanqiachongci) {
      guanqiaChongci(8, 4);
    } else if (!Config.isOpenGuide) {
      additem();
    }
  }
}

// Called by the fire timer; queues one burst on the hero, with the muzzle effect visible from the
// first shot to the last. It does nothing while the hero is dead or absent or either fire switch
// is off.
void UICombatLayer::fireBurst() {
  Role* role = hero();
  if (!role || role->getState() == RoleActionState::Dead || !bulletstate || !role->isbullet) return;
  role->playQiangkouAni();
  if (role->armatureQiangkou) role->armatureQiangkou->setVisible(true);
  const int shots = burstSizeByPower(xkq_bulletState);
  std::vector<engine::ActionPtr> steps;
  for (int i = 0; i < shots; ++i) {
    // The pause stands between shots, so 4 shots take 3 pauses.
    if (i > 0) steps.push_back(engine::DelayTime::create(kShotSeconds));
    // The power level is read again at each shot: a change in mid-burst alters the remaining
    // shots, but not their number.
    steps.push_back(engine::CallFunc::create([this, role] { role->createBullet(xkq_bulletState); }));
  }
  steps.push_back(engine::CallFunc::create([role] {
    if (role->armatureQiangkou) role->armatureQiangkou->setVisible(false);
  }));
  role->runAction(engine::Sequence::create(std::move(steps)));
}

// ---------------------------------------------------------------------------------------------
// Clocks

void UICombatLayer::mapAction() {
  // Stops a running clock first, so a repeated call cannot scroll the map twice per tick.
  if (cc) stopAction(cc);
  cc = scheduleForever(this, [this] { mapTick(); }, kMapTickSeconds);
  // Re-appended after the two layers' updates, so the controller sees this frame's positions.
  scheduleUpdate();
}

// Stops the collision update, the map clock, both layers and the background; resumeField is its
// counterpart. Action timers such as hero fire are not touched here.
void UICombatLayer::freezeField() {
  unscheduleUpdate();
  if (cc) stopAction(cc);
  if (bulletLayer) bulletLayer->unscheduleUpdate();
  if (monsterLayer) monsterLayer->unscheduleUpdate();
  if (infiniteBg && infiniteBg->schedule) infiniteBg->stopAction(infiniteBg->schedule);
}

void UICombatLayer::resumeField() {
  if (bulletLayer) bulletLayer->startSchedule();
  if (monsterLayer) monsterLayer->startSchedule();
  if (infiniteBg) infiniteBg->startSchedule();
  // Has to come last: mapAction schedules this layer's update again, and it must run after the two
  // layers' updates.
  mapAction();
}

void UICombatLayer::clearData() {
  unscheduleUpdate();
  stopAllActions();
  // stopAllActions has already ended these timers; the handles are dropped so that code testing
  // them does not take them for running ones.
  cc.reset();
  action3.reset();
  addMapAct.reset();
  if (bulletLayer) bulletLayer->clearLayer();
  if (monsterLayer) monsterLayer->clearLayer();
  removeAllChildren();
}

void UICombatLayer::mapTick() {
  // A battle begun at a later stage adds the metres of the skipped ones: stage 3 gives 7000.
  if (pra.guanqia != 0) guanqiaADDmeter = kStageSkipMetres * (pra.guanqia - 1);
  StageMapLayer* map = currentMap();
  if (!map) {
    // Without a current map there is nothing to scroll, so the clock ends itself.
    if (cc) stopAction(cc);
  } else {
    map->setPositionX(static_cast<float>(map->getPositionX() - add));
    if (!map->isCombatMap) {
      rewardTick(*map);
    } else {
      combatTick(*map);
    }
  }
  if (Config.Mode) jianglibgeshi();
}

void UICombatLayer::combatTick(StageMapLayer& map) {
  const double distance = scrolled(map);
  // The map is through when its right edge reaches the right edge of the screen, hence one screen
  // less than the panel's width.
  currentMapLength = panelWidth(map) - kScreenWidth;
  // Off from a big boss's spawn until the next combat stage, so the scroll during the fight earns
  // no metres.
  if (meterCount) {
    currentPosX = distance + posx;
    // posx holds the pixels of earlier combat stages. With a scale of 5 and no skipped stages,
    // 1000 pixels in total make 200 metres; a part of a metre is rounded up.
    killmeter = static_cast<long long>(std::ceil(currentPosX / runLenghtScale) + guanqiaADDmeter);
  }
  if (pra.meter != 0 && killmeter >= pra.meter) meterEnd();
  combat->updateBossMeter(distance, currentMapLength);

  if (map.isBoss && distance >= currentMapLength - kBossWarningDistance) {
    combat->createBossLaixiAni();
    if (useChongciID == 3) timeChongciEnd();
  }
  if (map.isBoss) bossChecks();
  // The adventure level is won once its map has scrolled its length with no monster left.
  if (!Config.Mode && distance >= currentMapLength && monsterLayer->monsterList.empty()) levelWon();
}

void UICombatLayer::bossChecks() {
  Role* role = hero();
  // Works on a copy, since a kill can change the layer's list during the loop.
  const auto monsters = monsterLayer->monsterList;
  for (const auto& monster : monsters) {
    if (monster->kind() != kMapNodeBigBoss) continue;
    // While useChongciID is set, a big boss that the hero has drawn level with takes its full
    // health as damage.
    if (useChongciID != 0 && role && monster->getPositionX() <= role->getPositionX()) {
      monster->setHurtHp(monster->getMaxHP());
    }
    if (monster->getState() != MonsterDying) continue;
    BossDeadCiTie();
    ostime2 = nowSeconds();
    // Only an endless run has a reward phase that later ends it.
    if (Config.Mode) {
      combat->jiangli1(true);
      clearAllMonsterBullet();
      // A dying boss can be seen on several ticks. addMapAct lets the clear sequence start just
      // once and is reset by rewardTick for the next boss.
      if (!addMapAct && heroAlive()) startBossClear();
    }
  }
}

void UICombatLayer::startBossClear() {
  auto first = engine::CallFunc::create([this] {
    // The next stage is appended even when the hero has just died, so a revived run goes on.
    const int stage = Config.currentCombatMapCount;
    ++Config.currentCombatMapCount;
    bossGod = true;
    auto next = MapLayer1::create();
    addChild(next, kMapZ);
    next->setVisible(false);
    // Goes behind the waiting reward map, giving the order combat, reward, combat.
    mapTab.push_back(next);
    if (!heroAlive()) return;
    setBattleWin(stage);
    combat->endboss(false, true, false);
    if (!Config.isOpenGuide) {
      if (auto banner = std::dynamic_pointer_cast<BattleWin>(battle)) banner->showAction(score);
    }
    MusicManager.setMusic(1, Config.MusicType.BGMusic1, false);
  });
  auto second = engine::CallFunc::create([this] {
    if (battle) battle->setVisible(false);
    add = kBossClearAdd;
  });
  auto third = engine::CallFunc::create([this] { chageScene(); });
  // The three steps fall at 1.5, 4.0 and 4.2 seconds: append and banner, hide the banner and
  // change the scroll speed, switch the scene.
  addMapAct = runAction(engine::Sequence::create(engine::DelayTime::create(1.5), first, engine::DelayTime::create(2.5),
                                                 second, engine::DelayTime::create(0.2), third));
}

void UICombatLayer::update(float /*dt*/) {
  spawnPlaceholders();
  if (heroAlive()) {
    updateCollision();
    RoleCollisionCoin();
    JGCollisionForZiDan();
    citiexiaoguo3();
    DaoJuMovingTrack();
    DaojuForRole();
    combomove();
    BaoHunDun();
    CoinForRole();
  } else {
    deathPath();
  }
}

// Turns placeholders that scroll into view into monsters, and shows gold until it has left on the
// left side. The index advances just for entries that stay, because a removal moves the next one
// into the same place.
void UICombatLayer::spawnPlaceholders() {
  StageMapLayer* map = currentMap();
  Role* role = hero();
  if (!map || !role) return;
  for (size_t i = 0; i < map->renTab.size();) {
    MapPlaceholder& entry = map->renTab[i];
    const float halfWidth = entry.node->getContentSize().width / 2;
    const float worldX = entry.node->getWorldPosition().x;
    // The left edge has not reached the screen yet.
    if (worldX - halfWidth > kScreenWidth) {
      ++i;
      continue;
    }
    // Starts right outside the screen at the placeholder's own height, not at its present x.
    const engine::Vec2 start(kScreenWidth + halfWidth, entry.node->getPositionY());
    switch (entry.kind()) {
      case kMapNodeMonster:
        // The hero's position is taken now, so the flight is aimed at where he is at the spawn.
        monsterLayer->createMonster2(&entry.data, start, role->getPosition());
        map->removePlaceholder(i);
        break;
      case kMapNodeSmallBoss:
      case kMapNodeBigBoss:
        monsterLayer->createMonster2(&entry.data, start, engine::Vec2(0, 0));
        // The kind is read before removePlaceholder, which destroys the entry this reference
        // names.
        if (entry.kind() == kMapNodeBigBoss) {
          meterCount = false;
          bosstime = 0;
          // Start of the fight's time; bossChecks stores the end, and setBossTime takes the
          // difference for the grade.
          ostime = nowSeconds();
        }
        map->removePlaceholder(i);
        break;
      case kMapNodeGold:
        entry.node->setVisible(true);
        if (worldX + halfWidth <= 0) {
          map->removePlaceholder(i);
        } else {
          ++i;
        }
        break;
      default: ++i; break;
    }
  }
}

// Entered from update once the hero is no longer alive, and run once per death because it
// unschedules that update. It stores the run's results at once, lets the field move on for
// kDeathWait, then stops it and goes on by mode.
void UICombatLayer::deathPath() {
  xunzhangMove();
  if (combat->skillBar) combat->skillBar->setTouchEnabled(false);
  if (citie) citie->setVisible(false);
  ChongciFeiXing();
  DanjuChongciFeiXing();
  DataManager.StartNum = count;
  DataManager.Distance = static_cast<long long>(std::ceil(currentPosX / runLenghtScale));
  if (pet) pet->setVisible(false);
  if (pet2) pet2->setVisible(false);
  unscheduleUpdate();
  if (cc) stopAction(cc);
  Role* role = hero();
  // Until this timer runs, monsters, bullets and background keep moving behind the dying hero.
  scheduleOnce(role, [this] {
    if (bulletLayer) bulletLayer->unscheduleUpdate();
    if (monsterLayer) monsterLayer->unscheduleUpdate();
    if (infiniteBg && infiniteBg->schedule) infiniteBg->stopAction(infiniteBg->schedule);
    if (Config.Mode) {
      siwangChongci();
    } else {
      reviveFunc();
    }
  }, kDeathWait);
}

// ---------------------------------------------------------------------------------------------
// Stage flow

void UICombatLayer::setBattleWin(int stage) {
  // Must precede clearGrade, which works on the bosstime set here.
  setBossTime();
  battleGrade = clearGrade(bosstime);
  say("setBattleWin", stage, battleGrade);
  auto banner = std::dynamic_pointer_cast<BattleWin>(battle);
  if (!banner) return;
  banner->init();
  banner->setGuanqia(stage);
  banner->setLevel(battleGrade);
  banner->setParent(ptr());
}

void UICombatLayer::battleWin() {
  if (!battle) {
    battle = BattleWin::create();
    addChild(battle, BattleWin::kZOrder);
  }
  battle->setVisible(true);
}

void UICombatLayer::levelBanner(int id) {
  if (!mbattle) {
    auto banner = Mbattlewin::create();
    banner->setVisible(false);
    banner->setGuanqia(id);
    banner->setParent(ptr());
    addChild(banner, Mbattlewin::kZOrder);
    mbattle = banner;
  }
  // Passes the new id to a banner that may already exist from an earlier call.
  mbattleWin(id);
  mbattle->setVisible(true);
  if (auto banner = std::dynamic_pointer_cast<Mbattlewin>(mbattle)) banner->showAction(kLevelBannerValue);
}

void UICombatLayer::setBossTime() { bosstime = ostime2 - ostime; }

void UICombatLayer::jiangliAcceleration(double from, double to, double seconds) { a = (to - from) / seconds; }

// Leads from a boss clear into the reward stage. A cover fades in over 2 seconds, the maps are
// swapped beneath it, and it vanishes almost at once. It needs the cover and backdrops, which
// construct makes only in endless mode.
void UICombatLayer::chageScene() {
  bg->runAction(engine::Sequence::create(engine::FadeIn::create(2), engine::CallFunc::create([this] {
    mapSwitch();
    bg2->setOpacity(255);
    bg3->setOpacity(255);
    bg->runAction(engine::FadeOut::create(0.001));
    suduxianNew = true;
  })));

  Role* role = hero();
  if (role) {
    role->isbullet = false;
    if (role->armatureQiangkou) role->armatureQiangkou->setVisible(false);
    // Opens the braking and end checks of chongciDiaoyong for this reward stage.
    coinState = 1;
    role->setSprintPreparePos();
    role->runAction(engine::Sequence::create(
        engine::DelayTime::create(1), engine::CallFunc::create([this, role] {
          // Tested when the step runs, not when it is queued, as useChongciID may change
          // meanwhile. The two states follow at 1 and 1.7 seconds, before the maps are swapped at
          // 2.
          if (useChongciID == 0) role->setRoleActionState(RoleActionState::SprintStart);
        }),
        engine::DelayTime::create(0.7), engine::CallFunc::create([this, role] {
          if (useChongciID == 0) role->setRoleActionState(RoleActionState::SprintHold);
        })));
  }
  scheduleOnce(this, [this] {
    if (useChongciID == 0 && infiniteBg) infiniteBg->addV(11);
  }, 0.3);
}

void UICombatLayer::mapSwitch() {
  if (infiniteBg) infiniteBg->removeFromParent();
  infiniteBg = UIBase::create<InfiniteBG>();
  addChild(infiniteBg, kBackdropZ);
  infiniteBg->startSchedule();
  StageMapLayer* previous = currentMap();
  StageMapLayer* reward = mapAt(currentMapCount + 1);
  if (!previous || !reward) return;
  // The new background runs on hidden while the reward backdrops are shown; zhenping and
  // rewardTick make it visible again.
  infiniteBg->setVisible(false);
  ++currentMapCount;
  if (zhen) {
    combat->zhendong(0, 5);
    zhen = false;
  }
  currentMapLength = panelWidth(*reward) - kScreenWidth;
  reward->setVisible(true);
  previous->setVisible(false);
  // Saves the pixels reached so far. The reward stage reuses currentPosX for its own scroll, and
  // the next combat stage counts on from posx.
  posx = currentPosX;
  currentPosX = 0;
  combat->updateBossMeter(0, currentMapLength);
}

void UICombatLayer::rewardTick(StageMapLayer& map) {
  chongciDiaoyong();
  // A guided battle ends in its reward stage through zhenping and does not go on to another map.
  if (guidedBattle()) return;
  // Unlike a combat map, a reward map must scroll off by its whole panel width.
  if (scrolled(map) < panelWidth(map)) return;
  ++currentMapCount;
  StageMapLayer* next = currentMap();
  if (!next) return;
  next->setVisible(true);
  map.setVisible(false);
  if (infiniteBg) infiniteBg->setVisible(true);
  // Compared before the count goes up, so a start at stage 3 ends this phase when reward 2 is
  // through.
  if (pra.guanqia != 0 && Config.currentRewardsMapCount == pra.guanqia - 1) guanqiaChongciEnd();
  ++Config.currentRewardsMapCount;
  // Created after the increment so that it picks the next layout, and appended behind the combat
  // map now starting.
  auto reward = Successed::create();
  addChild(reward, kMapZ);
  reward->setVisible(false);
  mapTab.push_back(reward);
  ++Config.wujinCishu;
  WujinMoshi();
  GetShuiJingNum();
  // These resets arm the next stage: a new boss clear may start, a boss's arrival is awaited again
  // and metres count once more.
  addMapAct.reset();
  combat->isPlay = false;
  bossGod = true;
  meterCount = true;
}

void UICombatLayer::chongciDiaoyong() {
  StageMapLayer* map = currentMap();
  if (!map) return;
  currentPosX = scrolled(*map);
  if (coinState != 1) return;
  // Brakes over one screen's width shortly before the end, by a times the tick length on each
  // tick, until the speed is down to kRunAdd.
  if (currentPosX >= currentMapLength - 2 * kScreenWidth && currentPosX < currentMapLength - kScreenWidth &&
      add > kRunAdd) {
    add -= a * kMapTickSeconds;
  }
  // Runs once per stage, since zhenping moves coinState on to 2.
  if (currentPosX >= currentMapLength - 300) zhenping(0);
}

// Ends the reward stage's sprint: hides the backdrops, restores the run speed and background and
// returns the hero to running. While useChongciID is set, speed and hero state are left alone.
void UICombatLayer::zhenping(int /*mode*/) {
  for (const auto& copy : {bg2, bg3}) {
    if (copy) copy->runAction(engine::FadeOut::create(2));
  }
  coinState = 2;
  suduxianNew = false;
  // Remembered for the next mapSwitch, which calls zhendong and clears it.
  zhen = true;
  if (infiniteBg) infiniteBg->setVisible(true);
  combat->jiangli1(false);
  combat->zhendongstop();
  combat->endboss(false, true, true);
  if (useChongciID == 0) {
    if (infiniteBg) infiniteBg->addV(0);
    add = kRunAdd;
  }
  Role* role = hero();
  if (useChongciID == 0 && role) {
    role->setRoleActionState(RoleActionState::SprintEnd);
    chongciend();
  }
  auto first = engine::CallFunc::create([this] {
    // At 0.6 seconds a guided battle stops its map clock; the banner follows 2 seconds later and
    // the settlement 5 seconds later.
    if (useChongciID != 0 || !guidedBattle()) return;
    if (cc) stopAction(cc);
    if (Role* r = hero()) r->winAction();
    scheduleOnce(this, [this] { levelBanner(0); }, 2);
    scheduleOnce(this, [this] { Settle(); }, 5);
  });
  auto second = engine::CallFunc::create([this] {
    if (useChongciID != 0) return;
    Role* r = hero();
    if (!r) return;
    if (!guidedBattle()) r->playQiangkouAni(true, 0.7);
    r->setRoleActionState(RoleActionState::IdleAfterMove);
  });
  runAction(engine::Sequence::create(engine::DelayTime::create(0.6), first, engine::DelayTime::create(0.5), second));
}

void UICombatLayer::jianglibgeshi() {
  if (!bg2 || !bg3) return;
  // Both copies move before either is wrapped, so a wrapped copy is placed against the other's
  // final position. With a width of 1000 the first copy reaches -1002 after 100 ticks and goes to
  // -4 + 1000 - 2 = 994.
  for (auto [copy, other] : {std::pair{bg2.get(), bg3.get()}, std::pair{bg3.get(), bg2.get()}}) {
    copy->setPositionX(copy->getPositionX() - static_cast<float>(kRewardBackdropStep));
  }
  for (auto [copy, other] : {std::pair{bg2.get(), bg3.get()}, std::pair{bg3.get(), bg2.get()}}) {
    const float width = copy->getContentSize().width;
    if (copy->getPositionX() + width <= 0) copy->setPositionX(other->getPositionX() + other->getContentSize().width - 2);
  }
}

void UICombatLayer::suduxian() {
  static const char* kLines[3] = {"res/suduxian/suduxianhuang.png", "res/suduxian/suduxianfen.png",
                                  "res/suduxian/suduxianlan.png"};
  auto& director = engine::Director::instance();
  const int pick = director.randomInt(1, 3);
  auto line = engine::Sprite::create(kLines[pick - 1]);
  line->setPosition(kScreenWidth + 100, static_cast<float>(director.randomInt(100, static_cast<int>(kScreenHeight) - 100)));
  addChild(line, kSpeedLineZ);
  // The line crosses the screen in half a second and then removes itself, so the repeating timer
  // does not pile up sprites.
  line->runAction(engine::Sequence::create(engine::MoveBy::create(0.5, engine::Vec2(-(kScreenWidth + 500), 0)),
                                           engine::RemoveSelf::create()));
}

void UICombatLayer::chongciend() {
  Role* role = hero();
  if (!role) return;
  if (role->armature1) role->armature1->setVisible(false);
  if (role->armature2) role->armature2->setVisible(false);
  for (const auto& ring : {role->guangquan1, role->guangquan2, role->guangquan3, role->guangquan4, role->guangquan5,
                           role->guangquan6}) {
    if (!ring) continue;
    ring->stopAllActions();
    ring->setVisible(false);
  }
}

void UICombatLayer::clearBMList() {
  const auto monsters = monsterLayer->monsterList;
  for (const auto& monster : monsters) {
    // Bosses are spared; other monsters take their full health as damage, without points or combo
    // from here.
    if (!monster->isBoss) monster->setHurtHp(monster->getMaxHP());
  }
  clearAllMonsterBullet();
}

void UICombatLayer::clearAllMonsterBullet() {
  // The list is copied because a bullet that dies may leave it during the loop.
  const auto bullets = bulletLayer->monsterBulletList;
  for (const auto& bullet : bullets) bullet->setDead();
}

// ---------------------------------------------------------------------------------------------
// Collisions, kill credit and combo

void UICombatLayer::creditKill(const Monster& monster, bool adventureCounters, bool endlessCounter) {
  score += static_cast<long long>(rowNumber(monster, "point"));
  combat->updateScore(score);
  Combo();
  if (!Config.Mode && adventureCounters) {
    combat->currentScore = score;
    ++combat->currentCloseMonsterNum;
  }
  if (Config.Mode && !Config.isOpenGuide && endlessCounter) {
    ++Config.Dijinum;
    JIhuiDiJiNum();
  }
}

// Ends the counted shield: no hits left, its effect removed and the hero's Hundun flag cleared.
void UICombatLayer::endRunShield() {
  pra.count = 0;
  if (armHudun) {
    armHudun->removeFromParent();
    armHudun.reset();
  }
  if (Role* role = hero()) role->Hundun = false;
}

// Resolves a frame's hits, for each monster in the order laser, contact, shots, and last the
// monster bullets against the hero. A kill is credited when setHurtHp reports it, and that result
// must then carry a position, which is read unchecked.
void UICombatLayer::updateCollision() {
  Role* role = hero();
  if (!role) return;
  const std::vector<CollisionRect> heroRects = role->getRects();
  const auto monsters = monsterLayer->monsterList;
  for (const auto& monster : monsters) {
    // 1. Laser beams.
    for (const auto& beam : std::vector(bulletLayer->jiguangbulletList)) {
      for (const CollisionRect& beamRect : beam->getRects()) {
        for (const CollisionRect& rect : monster->getRects()) {
          if (!checkCollsion(rect, beamRect)) continue;
          // Damage falls for each overlapping pair of rectangles, so a beam can hit one monster
          // several times in a frame, unlike the shots further down.
          HurtResult hit = monster->setHurtHp(JGshanghai);
          if (hit.killed) {
            createdaoju2(monster.get(), *hit.position);
            creditKill(*monster, true, true);
          }
        }
      }
    }

    // 2. Contact with the hero, once per monster and frame.
    const std::vector<CollisionRect> rects = monster->getRects();
    bool touching = false;
    for (const CollisionRect& heroRect : heroRects) {
      for (const CollisionRect& rect : rects) {
        if (checkCollsion(heroRect, rect)) {
          touching = true;
          break;
        }
      }
      if (touching) break;
    }
    if (touching) {
      auto contactKill = [&](float offset, bool adventureCounters) {
        HurtResult hit = monster->setHurtHp(monster->getMaxHP());
        if (!hit.killed) return;
        // The drop appears 50 or 70 pixels to the right of and above the kill.
        createdaoju2(monster.get(), *hit.position + engine::Vec2(offset, offset));
        creditKill(*monster, adventureCounters, false);
      };
      // The order of the cases decides who is hurt. A guided battle and both shields spare the
      // hero; unshielded contact while isbullet is set costs him his full health; with isbullet
      // off he destroys what he touches.
      if (guidedBattle()) {
        if (!monster->isBoss) contactKill(50, false);
      } else if (role->isbullet && pra.count != 0) {
        // Each touching monster uses up one hit of the counted shield per frame.
        ++hudunAckCount;
        contactKill(70, false);
        if (hudunAckCount >= pra.count) endRunShield();
      } else if (role->isbullet && role->Hundun) {
        contactKill(70, false);
      } else if (role->isbullet) {
        role->setHurtHp(role->maxHp);
        combat->updateHp(role->hp, role->maxHp);
      } else {
        contactKill(70, true);
      }
    }

    // 3 and 4. Hero and pet shots: one hit's damage however many bullets touched.
    bool killedByShot = false;
    // Damage is dealt once per kind and frame, so hero and pet shots may both hit, but two bullets
    // of one kind count as one.
    auto shotHits = [&](const std::string& kind, double damage) {
      const std::vector<CollisionRect> targets = monster->getRects();
      if (targets.empty()) return;
      CollisionResult result = bulletLayer->isCollision(targets, kind);
      if (!result.hit) return;
      monster->setIsCollisionAniPos(result.position);
      HurtResult hit = monster->setHurtHp(damage);
      if (hit.killed) {
        killedByShot = true;
        score += static_cast<long long>(rowNumber(*monster, "point"));
        combat->updateScore(score);
        if (!Config.Mode) {
          combat->currentScore = score;
          ++combat->currentCloseMonsterNum;
        }
        Combo();
        createdaoju2(monster.get(), *hit.position);
        if (Config.Mode && !Config.isOpenGuide) {
          ++Config.Dijinum;
          JIhuiDiJiNum();
        }
      } else if (monster->isBoss && guidedBattle() && monster->getCurrentHp() <= monster->maxHp / 2) {
        for (engine::Node* widget : {static_cast<engine::Node*>(combat->skillBtn),
                                     static_cast<engine::Node*>(combat->skillBar), combat->skillBarBG}) {
          if (widget) widget->setVisible(true);
        }
        CombatGuide(3, 1, combat->skillBtn);
      }
    };
    shotHits(BulletEnum.HERO_BULLET, role->data.atk);
    // Without a pet the damage is 0.
    shotHits(BulletEnum.PET_BULLET, pet ? pet->atk : 0);

    // 5. A boss that reached its place lets the hero fire again.
    if (bossGod && monster->isBoss && !killedByShot && !monster->bossGod && useChongciID == 0) {
      bossGod = false;
      role->playQiangkouAni(true, 0.7);
    }
  }

  // 6. Monster bullets against the hero.
  if (useChongciID != 0) return;
  CollisionResult result = bulletLayer->isCollision(heroRects, BulletEnum.MONSTER_BULLET);
  // States from kSprintFirstState upwards are immune to bullets, which is why the enum is compared
  // as a number.
  if (!result.hit || static_cast<int>(role->getState()) >= kSprintFirstState) return;
  if (pra.count != 0) {
    ++hudunAckCount;
    if (hudunAckCount >= pra.count) endRunShield();
  }
  // The guide must not lose its hero, so he takes no more bullet damage at half health or less.
  if (guidedBattle() && role->hp <= role->maxHp / 2) return;
  if (result.hasExtra && !role->Hundun) {
    role->setHurtHp(result.atk);
    combat->updateHp(role->hp, role->maxHp);
  }
}

// Counts kills that follow each other within combotime. A later kill sets the count to 0 and
// restarts the time, so the kill after it begins at 1.
void UICombatLayer::Combo() {
  const long long now = nowSeconds();
  if (combonum == 0) {
    combostart = now;
    combonum = 1;
  } else {
    comboend = now;
    if (comboend - combostart <= combotime) {
      ++combonum;
    } else {
      combonum = 0;
    }
    combostart = now;
  }
  if (Config.Mode && combonum >= 20) {
    MaxCombnum = combonum;
    CombatNum();
  }
  // The best count is kept apart, because combonum falls back to 0.
  maxCombo = std::max(maxCombo, combonum);
  combat->updateCombo(combonum);
  if (!Config.Mode) combat->currentComboNum = std::max(combat->currentComboNum, combonum);
}

// Ends a combo that has run out and slides its panel in or out. cities records whether the panel
// is in, so each slide is undone by exactly one opposite slide.
void UICombatLayer::combomove() {
  if (nowSeconds() - combostart > kComboSeconds) combonum = 0;
  if (!combat->panel2) return;
  if (combonum == 0 && cities) {
    combat->panel2->runAction(engine::MoveBy::create(0.1, engine::Vec2(-kComboSlide, 0)));
    cities = false;
  } else if (combonum > 0 && !cities) {
    combat->panel2->runAction(engine::MoveBy::create(0.1, engine::Vec2(kComboSlide, 0)));
    cities = true;
    combat->updateCombo(combonum);
  }
}

// ---------------------------------------------------------------------------------------------
// The HUD's view

int UICombatLayer::getRoleActionState() const {
  // Gives 0 when there is no hero.
  Role* role = hero();
  return role ? static_cast<int>(role->getState()) : 0;
}

void UICombatLayer::setBeamId(int id) {
  if (bulletLayer) bulletLayer->id = id;
}

// Halts field and hero for the laser: touch off, gun effect hidden, animation paused. laserResume
// must follow, or the field stays still.
void UICombatLayer::laserFreeze() {
  freezeField();
  if (Role* role = hero()) {
    role->setTouchFalse();
    if (role->armatureQiangkou) role->armatureQiangkou->setVisible(false);
    if (role->armature) role->armature->getAnimation()->pause();
  }
}

void UICombatLayer::laserResume() {
  // Restarts the field first, then the hero's animation and touch; the gun effect is left to the
  // next burst.
  resumeField();
  if (Role* role = hero()) {
    if (role->armature) role->armature->getAnimation()->resume();
    role->addRoleTouch();
  }
}

void UICombatLayer::stopRoleFire() {
  if (Role* role = hero()) {
    role->isbullet = false;
    if (role->armatureQiangkou) role->armatureQiangkou->setVisible(false);
  }
}

// ---------------------------------------------------------------------------------------------
// Operations of the end of run, task hooks, pickups, drops, items, laser and sprints. Their
// modules fill them in; until then they do nothing, or take the shortest way on.



}  // namespace kx
