/*
 * Runs one pooled monster: its armature, health bar, hit and death effects, and the data for its
 * shots. initMonster builds it all from a map record, and setState then drives the animations.
 * Damage enters through setHurtHp, which writes the remaining health into the record's row and
 * moves the state to hurt or dying. The death sequence ends in setDead, which hands the monster to
 * MonsterLayer; resert returns it to the state of a new one.
 */
#include "app/datas/objects/Monster.h"

#include <algorithm>
#include <array>

#include "app/combat/MonsterLayer.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/anim/Bone.h"

namespace kx {
namespace {

constexpr const char* kBulletIconFolder = "res/ziyuan/guaiwuzidan/";
// Upper limit of the numbered collision bones that lookUpCollisionNodes tries.
constexpr int kCollisionBoneCount = 9;
constexpr float kHpBarGap = 5;

// One animation name with its shot image and whether that image turns in flight.
struct IconRow {
  const char* animateName;
  const char* icon;
  bool spins;
};

constexpr std::array<IconRow, 16> kIconTable{{
    {"wanxingren", "hongyuan.png", false},
    {"yanjingguai", "konglvyuan.png", false},
    {"zhuqingting", "guaiwuzidan2.png", false},
    {"naizuiguai", "guaiwuzidan5_3.png", false},
    {"GW_miku1", "guaiwuzidan6_3.png", true},
    {"GW_miku2", "guaiwuzidan6_2.png", true},
    {"GW_miku3", "guaiwuzidan6_4.png", true},
    {"santi", "guaiwuzidan4_3.png", false},
    {"xiaoboss1", "guaiwuzidan8_7.png", true},
    {"xiaoboss2", "guaiwuzidan8_4.png", false},
    {"xiaoboss3", "guaiwuzidan8_1.png", true},
    {"boss1", "guaiwuzidan3.png", true},
    {"boss2", "guaiwuzidan3_1.png", true},
    {"boss3", "guaiwuzidan3_2.png", true},
    {"boss4", "guaiwuzidan3_3.png", true},
    {"boss5", "guaiwuzidan3_4.png", true},
}};

// Values a monster shoots with until setMonsterBulletData replaces them. Each call makes a new
// object, so whoever still holds the previous one sees no change when the monster is reset.
BulletDataPtr freshBulletData() {
  auto shot = std::make_shared<BulletData>();
  shot->id = 2;
  shot->type = 2;
  shot->speed = 500;
  shot->atk = 10;
  return shot;
}

// Cuts the fraction off, 2.7 giving 2, and gives none for a piece that is not a number.
std::optional<int> wholePiece(const MapNodeRecord& record, size_t n) {
  auto value = toNumber(record.piece(n));
  if (!value) return std::nullopt;
  return static_cast<int>(*value);
}

// Null unless the record carries an object; the pointer stays good only as long as the record
// does.
const engine::Value* row(const std::optional<MapNodeRecord>& record) {
  if (!record || !record->data || !record->data->is_object()) return nullptr;
  return &*record->data;
}

// Keeps an absent field apart from a 0, so callers choose their own default.
std::optional<double> rowNumber(const std::optional<MapNodeRecord>& record, const char* key) {
  const engine::Value* r = row(record);
  if (!r) return std::nullopt;
  const engine::Value& field = engine::getField(*r, key);
  if (field.is_null()) return std::nullopt;
  return toNumber(field);
}

}  // namespace

// The name must match exactly: "boss1" gives the folder plus "guaiwuzidan3.png" and true, an
// unlisted name gives none.
std::optional<std::pair<std::string, bool>> monsterBulletIcon(const std::string& animateName) {
  for (const auto& entry : kIconTable) {
    if (animateName == entry.animateName) return std::make_pair(std::string(kBulletIconFolder) + entry.icon, entry.spins);
  }
  return std::nullopt;
}

Monster::Monster() : kxclass("Monster") { resetFields(); }

// Shared by the constructor and resert, so a recycled monster starts like a new one. It only drops
// references; children still attached must be removed before it runs.
void Monster::resetFields() {
  data.reset();
  startPos = {};
  maxHp = 0;
  speed = kFreshSpeed;
  state = MonsterInitial;
  isBoss = false;
  bossGod = false;
  bulletMonsterData = freshBulletData();
  xSpeed = 0;
  ySpeed = 0;
  isAction = true;
  isKeep = true;
  speedVariables.reset();
  speedVariablesY.reset();
  isabc.reset();
  isback.reset();
  color = engine::Color3B::white();
  armature.reset();
  armatureBaozha.reset();
  armatureShouchuang.reset();
  hpBg.reset();
  hpFill.reset();
  // These are plain pointers into the armature, so they must not outlive it.
  collisionNodes_.clear();
}

// 0 when there is no record or the piece is not a number. Elsewhere 5 means a boss, and 4 gets a
// larger explosion.
int Monster::kind() const { return data ? wholePiece(*data, 2).value_or(0) : 0; }
int Monster::moveType() const { return data ? wholePiece(*data, 4).value_or(0) : 0; }

// Expects fresh fields. The order matters: `data` feeds every lookup below, `isBoss` selects the
// explosion, bar images and first state, and the armature must exist before the bar is placed and
// the collision bones are looked up.
void Monster::initMonster(const MapNodeRecord* record) {
  if (!record) return;
  data = *record;
  maxHp = rowNumber(data, "hp").value_or(0);
  setSpeed(rowNumber(data, "speedCoefficient"));
  std::optional<int> bulletType = wholePiece(*record, 5);
  std::optional<double> atk = rowNumber(data, "atk");
  // If the record lacks the type or the attack, the call changes nothing and the fresh values
  // stay, speed 500 and attack 10 included.
  setMonsterBulletData(2, bulletType, 700.0, atk);

  const int recordKind = kind();
  if (recordKind == 5) {
    isBoss = true;
    initBossProperty();
  }
  const std::string animateName = row(data) ? engine::getString(*row(data), "animateName") : std::string();
  setBulletIcon(animateName);

  armature = engine::Armature::create(animateName);
  addChild(armature);
  // Remembered so that the hurt tint can be undone.
  color = armature->getColor();
  setContentSize(armature->getContentSize());

  armatureBaozha = engine::Armature::create(isBoss ? "BOSSsiwang" : "siwangbaozha");
  if (recordKind == 4) armatureBaozha->setScale(3);
  armatureBaozha->setVisible(false);
  addChild(armatureBaozha, 1);
  armatureShouchuang = engine::Armature::create("guaiwushouchuang");
  armatureShouchuang->setVisible(false);
  addChild(armatureShouchuang, 2);

  buildHpBar();
  // A boss waits in idle, while the others attack from the start.
  setState(isBoss ? MonsterIdle : MonsterAttacking);
  lookUpCollisionNodes();
}

// Extra height of the bar above half the armature's height. The bands of 80 row ids differ: row
// 200 gives 35, and an id of 0 or above 320 gives 20.
float Monster::hpBarLift() const {
  const int recordKind = kind();
  if (recordKind == 5) return 0;
  if (recordKind == 4) return 10;
  const int rowId = data ? wholePiece(*data, 3).value_or(0) : 0;
  if (rowId >= 1 && rowId <= 80) return 10;
  if (rowId >= 81 && rowId <= 160) return 5;
  if (rowId >= 161 && rowId <= 240) return 35;
  if (rowId >= 241 && rowId <= 320) return 30;
  return 20;
}

void Monster::buildHpBar() {
  hpBg = engine::Sprite::create(isBoss ? "res/ziyuan/bossxietiao.png" : "res/ziyuan/xiaoxietiao(1).png");
  hpFill = engine::Sprite::create(isBoss ? "res/ziyuan/bossxietiao1.png" : "res/ziyuan/xiaoxietiao1(1).png");
  const engine::Size bg = hpBg->getContentSize();
  const engine::Size fill = hpFill->getContentSize();
  hpBg->setAnchorPoint({0, 0.5f});
  // Anchored at its left edge, so half the width centres it and the gap moves it 5 further left: a
  // bar 60 wide starts at -35.
  hpBg->setPosition(-bg.width / 2 - kHpBarGap, armature->getContentSize().height / 2 + hpBarLift());
  // Anchored at its left edge, so a narrower scale shrinks it towards that edge.
  hpFill->setAnchorPoint({0, 0.5f});
  // Centres the fill within the background: widths 60 and 56 leave 2 on each side.
  hpFill->setPosition((bg.width - fill.width) / 2, bg.height / 2);
  // As a child of the background, the fill is shown and hidden together with it.
  hpBg->addChild(hpFill);
  hpBg->setVisible(false);
  addChild(hpBg, 3);
}

void Monster::lookUpCollisionNodes() {
  collisionNodes_.clear();
  if (!armature) return;
  for (int i = 1; i <= kCollisionBoneCount; ++i) {
    engine::Bone* bone = armature->getBone("lvkuang" + std::to_string(i));
    engine::Node* display = bone ? bone->getDisplayRenderNode() : nullptr;
    // The numbering must have no gaps: with bones 1, 2 and 4 only the first two are collected.
    if (!display) break;
    collisionNodes_.push_back(display);
  }
}

// Current health lives in the record's row, not in a member; without a row it reads as 0.
double Monster::getCurrentHp() const { return rowNumber(data, "hp").value_or(0); }

double Monster::getMaxHP() const { return data ? maxHp : kUninitialisedMaxHp; }

HurtResult Monster::setHurtHp(double damage) {
  // Hits during the death animation are ignored, so a kill is reported once.
  if (state == MonsterDying) return {};
  const double hp = getCurrentHp() - damage;
  engine::Value* r = data && data->data && data->data->is_object() ? &*data->data : nullptr;
  if (hp <= 0) {
    if (r) (*r)["hp"] = 0;
    updataBox(0);
    // The place of death is taken before the state change and returned with the kill.
    engine::Vec2 where = getPosition();
    setState(MonsterDying);
    return {true, where};
  }
  setState(MonsterHurt);
  updataBox(hp);
  // Damage 30 on 100 health stores 70, which the next getCurrentHp reads back.
  if (r) (*r)["hp"] = hp;
  return {};
}

std::vector<CollisionRect> Monster::getRects() const {
  std::vector<CollisionRect> rects;
  // A dying monster offers no rectangles, so nothing collides with it while its death plays.
  if (state == MonsterDying) return rects;
  rects.reserve(collisionNodes_.size());
  for (engine::Node* node : collisionNodes_) {
    const engine::Vec2 centre = node->getWorldPosition();
    const engine::Size size = node->getBoundingBox().size;
    rects.push_back({centre.x, centre.y, size.width, size.height});
  }
  return rects;
}

void Monster::setIsCollisionAniPos(engine::Vec2 hitPoint) {
  MusicManager.setEffect(1, Config.MusicType.Effectgongjiyinxiao);
  // Only the height follows the hit, relative to the monster: a hit at y 320 on a monster at 300
  // puts the effect at 20.
  if (armatureShouchuang) armatureShouchuang->setPositionY(hitPoint.y - getPositionY());
}

// The state is stored even when no animation belongs to it, such as a boss attack state on an
// ordinary monster. Setting the same state again replays its effect.
void Monster::setState(int newState) {
  state = newState;
  switch (newState) {
    case MonsterIdle:
      if (armature) armature->getAnimation()->play("daiji");
      break;
    case MonsterHurt:
      playHurt();
      break;
    case MonsterAttacking:
      if (armature) armature->getAnimation()->play("gongji");
      break;
    case MonsterDying:
      playDeath();
      break;
    case MonsterBossAttackStart:
      if (isBoss && armature) armature->getAnimation()->play("gongjikaishi", 0);
      break;
    case MonsterBossAttackEnd:
      if (isBoss && armature) armature->getAnimation()->play("gongjijieshu", 0);
      break;
    default:
      break;
  }
}

void Monster::playHurt() {
  if (hpBg) hpBg->setVisible(true);
  if (armatureShouchuang) armatureShouchuang->setVisible(true);
  // Each hit starts its own sequence, so several can overlap. They restore the colour stored in
  // `color` rather than the one in use, which might already be the tint.
  runAction(engine::Sequence::create(
      engine::CallFunc::create([this] {
        if (armatureShouchuang) armatureShouchuang->getAnimation()->play("Animation1", 0);
        if (armature) armature->setColor(kHurtTint);
      }),
      engine::DelayTime::create(kHurtFlashSeconds), engine::CallFunc::create([this] {
        // playDeath has restored the colour by itself, and the death effects must not be
        // disturbed.
        if (state == MonsterDying) return;
        if (armature) armature->setColor(color);
        if (armatureShouchuang) armatureShouchuang->setVisible(false);
      }),
      engine::DelayTime::create(kHpBarLingerSeconds), engine::CallFunc::create([this] {
        // The bar stays up if the monster is still in the hurt state; getGunPos, for one, returns
        // it to attacking.
        if (state != MonsterHurt && hpBg) hpBg->setVisible(false);
      })));
}

// Shows the explosion over the death animation and waits before setDead, the wait depending on
// whether it is a boss.
void Monster::playDeath() {
  if (hpBg) hpBg->setVisible(false);
  const bool bigBoss = isBoss;
  runAction(engine::Sequence::create(
      engine::CallFunc::create([this, bigBoss] {
        if (armature) {
          armature->setColor(color);
          armature->getAnimation()->play("siwang", 0);
        }
        if (armatureBaozha) armatureBaozha->setVisible(true);
        if (bigBoss) {
          MusicManager.setEffect(1, Config.MusicType.EffectBossbaozha);
          if (armatureBaozha) {
            armatureBaozha->getAnimation()->setSpeedScale(2);
            armatureBaozha->getAnimation()->play("BOSSsiwangbaozha", 0);
          }
        } else {
          if (armatureBaozha) armatureBaozha->getAnimation()->play("zhengti", 0);
          MusicManager.setEffect(1, Config.MusicType.Effectguaiwubaozha);
        }
      }),
      engine::DelayTime::create(bigBoss ? kBossDeathSeconds : kDeathSeconds),
      engine::CallFunc::create([this] { setDead(); })));
}

// Not only a lookup: a living monster in another state, such as hurt or idle, is switched to
// attacking first. None means that no shot can start, because it is dying or the bone shows
// nothing.
std::optional<engine::Vec2> Monster::getGunPos() {
  if (state == MonsterDying) return std::nullopt;
  if (state != MonsterAttacking) setState(MonsterAttacking);
  engine::Bone* bone = armature ? armature->getBone("hongkuang1") : nullptr;
  engine::Node* display = bone ? bone->getDisplayRenderNode() : nullptr;
  if (!display) return std::nullopt;
  return display->getWorldPosition();
}

void Monster::setBulletIcon(const std::string& animateName) {
  auto icon = monsterBulletIcon(animateName);
  if (!icon) return;
  bulletMonsterData->icon = icon->first;
  // Only ever turned on here; the fresh shot data of the next reset clears it.
  if (icon->second) bulletMonsterData->isRotation = true;
}

// Multiplies the current speed, so a second call adds to the first: factors 2 and 1.5 give 3
// times. A missing, zero or negative factor changes nothing.
void Monster::setSpeed(std::optional<double> factor) {
  if (factor && *factor > 0) speed *= *factor;
}

void Monster::setMonsterBulletData(std::optional<int> id, std::optional<int> type, std::optional<double> shotSpeed,
                                   std::optional<double> atk) {
  // All four values or none, so a shot never mixes new and old settings.
  if (!id || !type || !shotSpeed || !atk) return;
  bulletMonsterData->id = *id;
  bulletMonsterData->type = *type;
  bulletMonsterData->speed = *shotSpeed;
  bulletMonsterData->atk = *atk;
}

// Takes effect only once `isBoss` is set, which initMonster does just before the call.
void Monster::initBossProperty() {
  if (isBoss) bossGod = true;
}

void Monster::updataBox(double hp) {
  if (!hpFill) return;
  // Health 30 of 120 scales the fill to 0.25. Clamping keeps it within the bar, and a maximum of 0
  // shows it empty instead of dividing by zero.
  const double share = maxHp > 0 ? std::clamp(hp / maxHp, 0.0, 1.0) : 0.0;
  hpFill->setScaleX(static_cast<float>(share));
}

void Monster::setDead() {
  // Ends running hurt sequences too, so none of their callbacks fires after the monster is handed
  // back. shared_from_this needs the monster to be owned by a shared_ptr.
  stopAllActions();
  // Keep this node alive through the hand-back: the pool may detach it.
  auto self = std::static_pointer_cast<Monster>(shared_from_this());
  MonsterLayer::getInstance()->popMonsterList(self);
}

void Monster::resert() {
  // Actions go first, since their callbacks use the parts removed next.
  stopAllActions();
  removeAllChildren();
  setContentSize({});
  resetFields();
}

void Monster::myRemoveFromParent() {
  if (getParent()) removeFromParent();
}

}  // namespace kx
