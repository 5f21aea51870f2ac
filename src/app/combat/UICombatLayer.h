#pragma once
// The run controller of one battle: builds the battle's layers, hero, pets, HUD, backdrop and
// stage maps, plays the entrance and the automatic fire, drives the stage maps with its 0.02 s
// map tick and, every frame after both battle layers, spawns what scrolls into view and runs
// the collision pass while the hero lives. It also runs the stage flow of both modes (boss
// warning and fight, the endless boss clear and reward runs) and the kill credit and combo.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/combat/CombatHost.h"
#include "app/combat/StageMapLayer.h"
#include "app/datas/objects/xkq_Hudun.h"
#include "engine/actions/Action.h"
#include "engine/base/Layer.h"
#include "engine/base/LayerColor.h"
#include "engine/base/Sprite.h"
#include "engine/base/Vec2.h"
#include "engine/io/Json.h"
#include "kxcore/kxclass.h"

namespace engine {
class Armature;
}

namespace kx {

class BulletLayer;
class Combat;
class DropCoin;
class DropItem;
class InfiniteBG;
class Monster;
class MonsterLayer;
class Pet;
class Role;

class UICombatLayer : public engine::Layer, public kxclass, public CombatHost {
 public:
  static constexpr float kScreenWidth = 960;
  static constexpr float kScreenHeight = 640;
  static constexpr double kMapTickSeconds = 0.02;
  static constexpr double kFireSeconds = 0.7;
  static constexpr double kShotSeconds = 0.1;
  static constexpr double kStartWait = 3;
  static constexpr double kStageSkipWait = 5.7;
  static constexpr double kDeathWait = 1.2;
  static constexpr double kBossWarningDistance = 1500;
  static constexpr double kComboSeconds = 3;
  static constexpr float kComboSlide = 300;
  static constexpr double kBossClearAdd = 36.5;
  static constexpr double kRunAdd = 5;
  static constexpr int kSprintFirstState = 6;  // RoleActionState 6 to 8 are sprint states

  // The run-item record of the run: shield charges, stage-skip target and sprint end distance.
  struct Pra {
    int count = 0;
    int guanqia = 0;
    double meter = 0;
  };

  UICombatLayer();
  ~UICombatLayer() override;
  // A battle, built and waiting for its start.
  static std::shared_ptr<UICombatLayer> create();

  // Shots of an automatic-fire burst at power level 0 to 3.
  static int burstSizeByPower(int level);
  // The grade 1 to 5 of a boss cleared in that many seconds.
  static int clearGrade(long long seconds);

  // --- set-up and clocks ---
  void initView();
  void initData();
  // Starts the map tick (`cc`) and the frame update; a tick already running is replaced, so
  // there is never more than one.
  void mapAction();
  // Stops everything the field freeze stops, and starts it again in order.
  void freezeField();
  void resumeField();
  // Stops every update and timer, clears both battle layers and removes every child.
  void clearData();
  void update(float dt) override;

  // --- stage flow ---
  void setBattleWin(int stage);
  void battleWin();
  void setBossTime();
  void chageScene();
  void jiangliAcceleration(double from, double to, double seconds);
  void chongciDiaoyong();
  void zhenping(int mode);
  void jianglibgeshi();
  void suduxian();
  void chongciend();
  void clearBMList();
  void clearAllMonsterBullet();

  // --- collisions and combo ---
  void updateCollision();
  void Combo();
  void combomove();

  // --- end of run, tasks, pickups, drops, items, laser, sprints (filled in by their modules) ---
  void RoleCollisionCoin();
  void JGCollisionForZiDan();
  void citiexiaoguo3();
  void DaoJuMovingTrack();
  void DaojuForRole();
  void BaoHunDun();
  void CoinForRole();
  void CoinMovingTrack2();
  void createdaoju2(Monster* monster, engine::Vec2 position);
  void BossDeadCiTie();
  // Sends every object of `Coinlist` off to the left edge.
  void xunzhangMove();
  void JIhuiDiJiNum();
  void CombatNum();
  void ChongciFeiXing();
  void DanjuChongciFeiXing();
  void WujinMoshi();
  void GetShuiJingNum();
  void meterEnd();
  void timeChongciEnd();
  void guanqiaChongci(int target, int speed);
  void guanqiaChongciEnd();
  double guanqiaChongciCon();
  int additem();
  // --- the laser, sprints and run items (UICombatLayerLaser.cpp) ---
  void BulletMoveforRole();
  void setChongciID(int kind) { useChongciID = kind; }
  int getChongciID() const { return useChongciID; }
  // What every sprint does at its start: scroll factor, backdrop extra speed, monster speed.
  void lastChongciStart(double scroll, double backdropExtra, double monsterSpeed);
  void lastChongciEnd();
  void meterChongci(double metres, int unused = 0);
  void meterChongciEnd();
  void deadChongci(double seconds);
  void deadChongciEnd();
  // The death-sprint offer of an endless death: the button of the last owned death-sprint
  // item, or the revive offer at once when there is none or one was taken in this battle.
  void deathSprintOffer();
  void CombatGuide(int guideNo, int type, engine::Node* target);
  void createItemAbout();
  void levelWon();
  void mbattleWin(int id);
  // The level-clear banner: made hidden with `setGuanqia` (id) on the first call, then
  // `mbattleWin` (id), shown and played.
  void levelBanner(int id);
  void siwangChongci();
  void reviveFunc();
  void Settle();

  // --- end of run ---
  // Each flag is 1 when the level's star task (score, highest combo, enemies destroyed) is met.
  struct StarFlags {
    int star1 = 0;
    int star2 = 0;
    int star3 = 0;
  };
  using LevelResultCallback = std::function<void(const engine::Value& request, const engine::Value& reply)>;
  StarFlags starFlags() const;
  // The level result report (1011); the callback follows a reply with `result` 1.
  // `refused` runs when the server does not accept the result (the run must still end).
  void ResNetLevelData(LevelResultCallback callback, std::function<void()> refused = {});
  void Msettle(const engine::Value& request, const engine::Value& reply);
  void Comeinloserlayer();
  void updateRoleHp(double hp, double maxHp);

  // --- task-progress hooks (also EatDaoJu and DanJuShiquDaoju, with the pickups) ---
  void setstar(int stars);
  void NotUseJineng();
  void TongGuanNumState();
  void FirstGuanQia();

  // --- pickups, drops and power-up items ---
  // Sends one crystal or medal to (-50, y) at 600 px per second.
  void xunzhangMove(DropCoin& object);
  void citiexiaoguo(double seconds);
  void chongciCiTie();
  void createDaoju(int kind, engine::Vec2 position, int roll, const std::string& firstType, int blueCount,
                   const std::string& secondType, int purpleCount, int medalCount, int itemId);
  void CoinMovingTrack(DropCoin& object, engine::Vec2 position);
  // The drop flag of a power-up item id 1 to 6; a scratch flag for any other id.
  bool& dropFlag(int itemId);
  // Used by the item effects; defined with the sprints and the task hooks.
  void timeChongci(double seconds);
  void EatDaoJu();
  void DanJuShiquDaoju();

  // --- the HUD's view of the controller ---
  void JIguangdiaodu() override;
  void createJiGuangpao() override;
  int getCantouch() const override { return cantouch; }
  void setBulletstate(bool on) override { bulletstate = on; }
  int getRoleActionState() const override;
  void setBeamId(int id) override;
  void laserFreeze() override;
  void laserResume() override;
  void stopRoleFire() override;

  // The hero, or null.
  Role* hero() const;
  // The map at a position of `mapTab` counted from 1, or null.
  StageMapLayer* mapAt(int position) const;
  StageMapLayer* currentMap() const { return mapAt(currentMapCount); }
  // How far a map has scrolled.
  static double scrolled(const StageMapLayer& map) { return -map.getPositionX(); }
  static double panelWidth(const StageMapLayer& map);

  // --- fields ---
  std::vector<std::shared_ptr<Role>> roleTab;
  std::shared_ptr<Pet> pet;
  std::shared_ptr<Pet> pet2;
  std::shared_ptr<Combat> combat;
  std::shared_ptr<InfiniteBG> infiniteBg;
  std::shared_ptr<BulletLayer> bulletLayer;
  std::shared_ptr<MonsterLayer> monsterLayer;
  std::vector<std::shared_ptr<StageMapLayer>> mapTab;
  int currentMapCount = 1;
  double currentMapLength = 0;
  double currentPosX = 0;
  double posx = 0;
  double add = 3;
  double runLenghtScale = 5;
  long long killmeter = 0;
  double guanqiaADDmeter = 0;
  bool meterCount = true;
  long long score = 0;
  long long count = 0;
  long long maxCombo = 0;
  long long combonum = 0;
  long long combostart = 0;
  long long comboend = 0;
  long long combotime = 3;
  bool cities = false;
  long long MaxCombnum = 0;
  long long bosstime = 0;
  long long ostime = 0;
  long long ostime2 = 0;
  bool bossGod = true;
  engine::ActionPtr addMapAct;
  bool bulletstate = true;
  int cantouch = 1;
  bool zhen = true;
  int coinState = 0;
  bool suduxianNew = false;
  double a = 0;  // the reward run's deceleration, px/s per s
  std::shared_ptr<engine::LayerColor> bg;
  std::shared_ptr<engine::Sprite> bg2;
  std::shared_ptr<engine::Sprite> bg3;
  std::shared_ptr<engine::Node> battle;
  std::shared_ptr<engine::Node> mbattle;
  std::shared_ptr<engine::Node> revive;
  Pra pra;
  int hudunAckCount = 0;
  std::shared_ptr<engine::Node> armHudun;
  int useChongciID = 0;
  int xkq_bulletState = 0;
  double JGshanghai = 0;
  int battleGrade = 0;  // the `clearGrade` of the stage cleared last
  engine::ActionPtr cc;
  engine::ActionPtr action3;
  std::shared_ptr<engine::Armature> citie;  // the magnet armature on the hero
  int indexid = 1;

  // Pickups, drops and power-up items.
  std::vector<std::shared_ptr<DropCoin>> Coinlist;
  std::vector<std::shared_ptr<DropCoin>> shuijingMoveTab;
  std::vector<std::shared_ptr<engine::Node>> LiziList;    // tagged with the `indexid` of their object
  std::vector<std::shared_ptr<engine::Node>> streaklist;  // tagged likewise
  std::vector<std::shared_ptr<DropItem>> Daoju;
  std::vector<std::shared_ptr<engine::Node>> Daolulizi;  // tagged likewise
  std::vector<std::shared_ptr<engine::Node>> QipaoList;  // tagged likewise
  double DaoJuTime = 0;
  int random = 150;  // lateral offset of the last flight path
  int ty = 0;
  int sudu = 0;
  bool DaoJuChongXiState = false;
  bool HuiXueState = false;
  bool JiaQiangBullet = false;
  bool JNCDstate = false;
  bool CiTieState = false;
  bool BaoHuzhaoState = false;
  int chhongci1 = 0;
  int Huixue1 = 0;
  int Zidan1 = 0;
  int lengque = 0;
  int citie1 = 0;
  int baohuzhao1 = 0;
  int xkq_hudunState = 0;
  std::shared_ptr<kx::xkq_Hudun> xkq_Hudun;
  engine::ActionPtr addPower;
  engine::ActionPtr Coinmove;
  engine::ActionPtr chongcitexiaoCItie;
  double citieElapsed = 0;
  // The laser, sprints and run items.
  engine::ActionPtr jiguangdiaodu;
  std::shared_ptr<engine::LayerColor> Menban;
  engine::ActionPtr timeChongciAct;  // the timed sprint's end timer
  std::vector<std::shared_ptr<engine::Node>> countble;
  int siwangchongci = 0;  // 1 once a death sprint was taken in this run
  long long levelNow = 0;  // level of the hero in use, found by the endless-run task hook

 private:
  void construct();
  void createHero();
  void createMaps();
  void startRun();
  void fireBurst();
  void mapTick();
  void combatTick(StageMapLayer& map);
  void rewardTick(StageMapLayer& map);
  void bossChecks();
  void startBossClear();
  void mapSwitch();
  void spawnPlaceholders();
  void deathPath();
  void endRunShield();
  // Score, HUD score and combo; then the adventure counters and the endless kill counter when
  // the kill path gives them.
  void creditKill(const Monster& monster, bool adventureCounters, bool endlessCounter);
  bool guidedBattle() const;
  bool heroAlive() const;
  void backToHub();
  // Pickups: one magnet step towards the hero, and the removal of an object with its companions.
  void pullTowardsHero(engine::Node& node, float alignedStep);
  void pullCoins(double reach, float alignedStep);
  void removeCoinCompanions(int id);
  void dropCoin(const std::shared_ptr<DropCoin>& coin);
  void removeItem(const std::shared_ptr<DropItem>& item);
  void itemBlink(DropItem& item, int times);
  void applyItem(int id);
  void freezeForGuide();
  bool scratchFlag_ = false;
  void stopSprintMagnet();
  void sprintEffectsOff();
  void portalIntro();
  // An offer button for a buy-item row, the `index`-th (from 1) of `total` in its row.
  void putOfferButton(const engine::Value& row, int index, int total, std::function<void()> onTap,
                      std::function<void()> onLapse);
  void clearOffers();
  // Runs `check` on every task entry whose row has that goal kind; a true result marks it done.
  void forTasks(int missionType, const std::function<bool(const engine::Value& row)>& check);
};

}  // namespace kx
