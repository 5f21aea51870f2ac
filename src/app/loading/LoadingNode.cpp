/*
 * Preloads the assets of the next scene and replaces the running scene once they are in.
 * loadingData() picks a mode, fixes the number of expected completions and sends the asynchronous
 * requests. Their callbacks run loadCallBack(), which moves the bar and, at the last completion,
 * calls switchScene() directly or by way of playFilm(). The counters fileCount and currentFileNum
 * and the flag switched_ tie these steps together. onCreate() builds the look of the screen but
 * requests none of the next scene's files.
 */
#include "app/loading/LoadingNode.h"

#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Director.h"
#include "engine/base/Label.h"
#include "engine/base/Scene.h"
#include "engine/base/Sprite.h"
#include "engine/base/TextureCache.h"
#include "engine/io/Log.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "kxcore/ClassRegistry.h"
#include "kxcore/tools/Timers.h"

namespace kx {
namespace {

// The stems in the lists below are relative to this folder and carry no extension. loadArmatures()
// appends .ExportJson and loadImages() appends .png, so a stem put in the wrong kind of list asks
// for a file of the wrong type.
constexpr const char* kAssetRoot = "res/ziyuan/";
constexpr const char* kPetArmature = "jm_chongwu";
constexpr const char* kFilmArmature = "kaichangdonghua";
constexpr const char* kPortal = "chuansongmen/chuansongmen";
constexpr double kSpinSeconds = 5;
// Used twice in a row for the level map: the bar jumps to 50 after 0.6 s, and the switch starts
// after 1.2 s.
constexpr double kLevelMapStepSeconds = 0.6;
constexpr float kTipFontSize = 20;
constexpr float kPetScale = 0.5f;
constexpr float kFilmDrop = 99;
constexpr int kFilmZ = 20;
constexpr double kHubFade = 0.05;
constexpr double kSceneFade = 0.1;

}  // namespace

const std::vector<std::string>& LoadingNode::hubList() {
  static const std::vector<std::string> list = {
      "jm_zhujuechongwu/jm_zhujuechongwu", "zuanshi/zuanshi", "jinbi/jinbi", "renwuwancheng/renwuwancheng",
      "qiangkoupenshe_lan/qiangkoupenshe", "ZJ_donghua/ZJ_donghua", "SC_BJ_xuanzhuangguang/SC_BJ_xuanzhuangguang",
      "SC_anniu_sg/SC_anniu_sg",
      "SJ_jm_sg/SJ_jm_sg", "zhujuechongci2/zhujuechongci2", "jm_zhujue/jm_zhujue", "bosslaixi/bosslaixi",
      "jiguang/jiguang", "jiguang/jiguangchixu", "guanqiadi/guanqiadi", "jiguang/dianci", "jiguang/paoshen",
      "jiguang/shanguang", "jiguang/jiguangshousuo", "zhujuechongci3/zhujuechongci3",
      "renwushuxinganniu/renwushuxinganniu"};
  return list;
}

// Returns a copy because the portal depends on a flag that may differ between calls, while the
// static list stays unchanged. Two stems, guanqiadi/guanqiadi and diyibufen/diyibufen, are listed
// twice; a repeated entry gets its own request as well as its own place in the total, so both
// sides of the count agree.
std::vector<std::string> LoadingNode::battleList() {
  static const std::vector<std::string> list = {
      "qiangkoupenshe_lan/qiangkoupenshe", "BOSSsiwang/BOSSsiwang", "guaiwushouchuang/guaiwushouchuang",
      "siwangbaozha/siwangbaozha", "chijinbi/chijinbi", "guanqiadi/guanqiadi", "zhujuechongci2/zhujuechongci2",
      "bosslaixi/bosslaixi", "jiguang/jiguang", "jiguang/jiguangchixu", "guanqiadi/guanqiadi", "jiguang/dianci",
      "jiguang/paoshen", "jiguang/shanguang", "jiguang/jiguangshousuo", "DJ_qipao/DJ_qipao", "dierbufen/dierbufen",
      "disanbufen/disanbufen", "diyibufen/diyibufen", "diyibufenguang/diyibufenguang", "disibufen/disibufen",
      "diyibufen/diyibufen", "xkq_hudun/hudunxin", "SC_BJ_xuanzhuangguang/SC_BJ_xuanzhuangguang",
      "zhujuechongci3/zhujuechongci3", "jinenglengque/jinenglengque", "wuqishengji/wuqishengji", "citie1/citie1",
      "jinengfangsheguang/jinengfangsheguang", "baozou/baozou"};
  std::vector<std::string> out = list;
  if (DataManager.guanqiachongci) out.push_back(kPortal);
  return out;
}

const std::vector<std::string>& LoadingNode::monsterList() {
  static const std::vector<std::string> list = {
      "boss1/boss1", "boss2/boss2", "boss3/boss3", "boss5/boss5", "zhuqingting/zhuqingting",
      "naizuiguai/naizuiguai", "yanjingguai/yanjingguai", "santi/santi", "wanxingren/wanxingren",
      "GW_miku1/GW_miku1", "GW_miku2/GW_miku2", "GW_miku3/GW_miku3", "xiaoboss1/xiaoboss1",
      "xiaoboss2/xiaoboss2", "xiaoboss3/xiaoboss3", "ZJ_donghua/ZJ_donghua", "jm_zhujue/jm_zhujue",
      "zd_zhujue2/zd_zhujue2"};
  return list;
}

const std::vector<std::string>& LoadingNode::imageList() {
  static const std::vector<std::string> list = {
      "zhujuezidan/chaifen_zidan1", "zhujuezidan/chaifen_zidan2", "zhujuezidan/chaifen_zidan3",
      "zhujuezidan/zhujue_zidan_chaifen3", "zhujuezidan/zhujue_zidan_chaifen4", "zhujuezidan/zhujue_zidan_chaifen5",
      "zhujuezidan/zhujue_zidan_chaifen2", "zhujuezidan/chongwuzidan1", "zhujuezidan/chongwuzidan2",
      "zhujuezidan/chongwuzidan3", "zhujuezidan/chongwuzidan4",
      "guaiwuzidan/hongyuan", "guaiwuzidan/konglvyuan", "guaiwuzidan/guaiwuzidan2", "guaiwuzidan/guaiwuzidan3",
      "guaiwuzidan/guaiwuzidan3_1", "guaiwuzidan/guaiwuzidan3_2", "guaiwuzidan/guaiwuzidan3_3",
      "guaiwuzidan/guaiwuzidan3_4", "guaiwuzidan/guaiwuzidan4_3", "guaiwuzidan/guaiwuzidan5_3",
      "guaiwuzidan/guaiwuzidan6_2", "guaiwuzidan/guaiwuzidan6_3", "guaiwuzidan/guaiwuzidan6_4",
      "guaiwuzidan/guaiwuzidan8_1", "guaiwuzidan/guaiwuzidan8_4", "guaiwuzidan/guaiwuzidan8_7",
      "daojuimage/daoju1", "daojuimage/daoju2", "daojuimage/daoju3", "daojuimage/daoju4", "daojuimage/daoju5",
      "daojuimage/daoju6", "daojuimage/lanshuijing", "daojuimage/zishuijing", "daojuimage/xunzhang"};
  return list;
}

const std::vector<std::string>& LoadingNode::tips() {
  static const std::vector<std::string> list = {
      "完成每日任务，可以获得钻石和金币哦~",
      "记得每日都要登录来获取奖励哦~",
      "好友之间要相互赠送体力，我可不喜欢一个人的战斗！",
      "在闯关的同时别忘了给角色、宠物、装备升级哦~",
      "请注意关卡可能掉落物品的信息，体力要用在刀刃上嘛~",
      "俗话说“熟能生巧”，多多实战才能提升自己的水平！",
      "合理利用关卡中掉落的道具，可以帮助你快速通关呦~",
      "邮件只保留7天哦~记得及时领取！",
      "注意不要撞上敌人，会直接死亡的。。。",
      "注意携带宠物一起出战哦~它能帮你解决不少问题！"};
  return list;
}

void LoadingNode::onCreate() {
  addCsbFile(kLayout);
  panelJiRong = getComponent<engine::Panel>("Panel_1", "Panel", "43");
  panel2 = getComponent<engine::Panel>("Panel_2", "Panel", "52");
  loadingBar = getComponent<engine::LoadingBar>("LoadingBar_1", "LoadingBar", "432");
  sprite = getComponent<engine::Sprite>("Sprite_2", "Sprite", "44");
  loadText = getComponent<engine::Text>("Text_2", "Text", "49");

  if (loadingBar) loadingBar->setPercent(0);
  if (sprite) sprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(kSpinSeconds, 360)));
  // The tip label takes over the place of the layout's own text, which is hidden. With the anchor
  // at the left edge, tips of different lengths all start at the same x.
  lab2 = engine::Label::create("", "Arial", kTipFontSize);
  lab2->setAnchorPoint(engine::Vec2(0, 0.5f));
  if (loadText) {
    loadText->setVisible(false);
    lab2->setPosition(loadText->getPosition());
  }
  if (panelJiRong) panelJiRong->addChild(lab2);

  engine::ArmatureDataManager::getInstance().addArmatureFileInfo(kPetFile);
  pet = engine::Armature::create(kPetArmature);
  pet->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  // panel2 serves as a position marker here: the pet becomes a child of panelJiRong, so the copied
  // coordinates are read in that panel's space.
  if (panel2) pet->setPosition(panel2->getPosition());
  pet->setScale(kPetScale);
  pet->getAnimation()->play(kPetArmature);
  if (panelJiRong) panelJiRong->addChild(pet);

  setTishi();
  MusicManager.setMusic(3);

  layerBg->setVisible(true);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeNomal);
}

void LoadingNode::setTishi() {
  const auto& list = tips();
  // The draw starts at 1, hence the minus one below: a draw of 1 shows the first tip, a draw of 10
  // the tenth and last.
  const int n = engine::Director::instance().randomInt(1, static_cast<int>(list.size()));
  if (lab2) lab2->setString(list[n - 1]);
}

LoadingNode* LoadingNode::loadingData(const engine::Value&, int mode) {
  // Taken once and used for the published names, the total and the requests alike, so the portal
  // cannot be counted in one and absent from another. The names are published in all modes, not
  // just for a battle.
  const std::vector<std::string> battle = battleList();
  Config.MusicType.ImageNames = battle;
  // The totals are set before a request goes out. A completion that met a total of 0 would pass
  // the test in loadCallBack() and switch scenes at once. switched_ is not reset here, so one
  // instance leads to one switch.
  fileCount = 0;
  currentFileNum = 0;
  sceneNum = (mode == LoadingMode::Battle || mode == LoadingMode::LevelMap) ? mode : LoadingMode::Hub;

  switch (sceneNum) {
    case LoadingMode::Hub:
      fileCount = static_cast<int>(hubList().size());
      loadArmatures(hubList());
      break;
    case LoadingMode::Battle:
      // Must match the three load calls below, one completion per entry. Without the portal this
      // is 30 + 18 + 36 = 84; with it, 85. A list added to the requests but not to the sum would
      // make the screen switch too early, and the reverse would leave it waiting.
      fileCount = static_cast<int>(battle.size() + monsterList().size() + imageList().size());
      loadArmatures(battle);
      loadArmatures(monsterList());
      loadImages(imageList());
      break;
    case LoadingMode::LevelMap:
      // No file is requested in this mode, so fileCount stays 0 and the single loadCallBack() at
      // the end is enough: it sets the bar to 100 and passes the test 1 < 0 as finished.
      scheduleOnce(this, [](engine::Node* node) {
        auto* self = static_cast<LoadingNode*>(node);
        if (self->loadingBar) self->loadingBar->setPercent(50);
        scheduleOnce(node, [](engine::Node* again) {
          auto* loading = static_cast<LoadingNode*>(again);
          if (loading->loadingBar) loading->loadingBar->setPercent(99);
          loading->loadCallBack();
        }, kLevelMapStepSeconds);
      }, kLevelMapStepSeconds);
      break;
  }
  return this;
}

void LoadingNode::loadArmatures(const std::vector<std::string>& stems) {
  // The requests can outlive this screen, so the callbacks hold a weak pointer and a copy of the
  // path. If the screen is gone, a completion still logs its failure but touches no member.
  std::weak_ptr<engine::Node> weak = weak_from_this();
  for (const auto& stem : stems) {
    const std::string path = kAssetRoot + stem + ".ExportJson";
    engine::ArmatureDataManager::getInstance().addArmatureFileInfoAsync(path, [weak, path](bool ok) {
      // A file that cannot be loaded still counts, so the screen always reaches its switch.
      if (!ok) engine::Log::error("LoadingNode: " + path + " could not be loaded; counted as done");
      if (auto self = weak.lock()) static_cast<LoadingNode*>(self.get())->loadCallBack();
    });
  }
}

void LoadingNode::loadImages(const std::vector<std::string>& stems) {
  std::weak_ptr<engine::Node> weak = weak_from_this();
  for (const auto& stem : stems) {
    const std::string path = kAssetRoot + stem + ".png";
    engine::TextureCache::instance().addImageAsync(path, [weak, path](std::shared_ptr<engine::Texture> image) {
      // A failed image can show up in two ways, as a null pointer or as a texture flagged missing;
      // both are logged and then counted like a success.
      if (!image || image->missing) engine::Log::error("LoadingNode: " + path + " could not be loaded; counted as done");
      if (auto self = weak.lock()) static_cast<LoadingNode*>(self.get())->loadCallBack();
    });
  }
}

// Counts one completion and switches at the last. In hub mode with 21 files, the 7th completion
// sets the bar to about 33.3 and the 21st to 100. A total of 0 is treated as complete, which also
// avoids dividing by zero.
void LoadingNode::loadCallBack() {
  ++currentFileNum;
  const float percent = fileCount > 0 ? static_cast<float>(currentFileNum) * 100.0f / static_cast<float>(fileCount) : 100.0f;
  if (loadingBar) loadingBar->setPercent(percent);
  // The flag is set before the switch begins, so a further completion may still move the bar but
  // cannot create a second scene or start the film again.
  if (switched_ || currentFileNum < fileCount) return;
  switched_ = true;
  switch (sceneNum) {
    case LoadingMode::Battle:
      // The film plays when both guide flags are set. playFilm() clears isOneGuide, so the next
      // battle load goes straight to the battle scene unless the flag is set again.
      if (Config.isOpenGuide && Config.isOneGuide) {
        playFilm();
      } else {
        switchScene("CombatScene", kSceneFade);
      }
      break;
    case LoadingMode::LevelMap: switchScene("LevelMapScene", kSceneFade); break;
    default: switchScene("Prewar", kHubFade); break;
  }
}

void LoadingNode::playFilm() {
  MusicManager.setMusic(1, Config.MusicType.BGMusic1);
  Config.isOneGuide = false;
  if (panelJiRong) panelJiRong->setVisible(false);
  // Loaded synchronously, unlike the preload lists, because the armature is created from this data
  // on the very next line.
  engine::ArmatureDataManager::getInstance().addArmatureFileInfo(kFilmFile);
  film = engine::Armature::create(kFilmArmature);
  const engine::Vec2 centre = engine::Director::instance().getCenter();
  film->setPosition(centre.x, centre.y - kFilmDrop);
  addChild(film, kFilmZ);
  film->getAnimation()->play(kFilmArmature, 0);
  // The timer belongs to the film node, while the switch needs the screen. The screen is therefore
  // reached through a weak pointer, and the film is hidden first so that it does not show during
  // the fade.
  std::weak_ptr<engine::Node> weak = weak_from_this();
  scheduleOnce(film.get(), [weak](engine::Node* node) {
    node->setVisible(false);
    if (auto self = weak.lock()) static_cast<LoadingNode*>(self.get())->switchScene("CombatScene", kSceneFade);
  }, kFilmSeconds);
}

// Creates the scene by its registered name, which avoids including the scene classes here. An
// unknown name, or a class that is not a Scene, gives null: the error is logged and the loading
// screen stays up, with switched_ already set, so later completions do not try again.
void LoadingNode::switchScene(const std::string& className, double fadeSeconds) {
  auto scene = std::dynamic_pointer_cast<engine::Scene>(classRegistry.create(className));
  if (!scene) {
    engine::Log::error("LoadingNode: no scene class " + className);
    return;
  }
  engine::Director::instance().replaceScene(scene, fadeSeconds, engine::Color3B::black());
}

}  // namespace kx
