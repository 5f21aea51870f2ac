/*
 * Plays armatures from a small fixture file in a stepped scene and compares what comes out with
 * exact frame numbers, positions and log counts. Most tests put a hero in the scene, start an
 * animation, step the director and then read the events or the display nodes. The later ones turn
 * to the data manager: unloading, bad files and background loads, whose completions arrive while
 * the director steps. The director and the data manager are singletons, so both are put back to an
 * empty state around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimTestSupport.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Log.h"

using namespace engine;

namespace {

class ArmatureTest : public ::testing::Test {
 protected:
  // The manager is emptied before the load so that the file is read afresh for each test. If the
  // load fails, the assertion ends the setup, and the test body does not run on missing data.
  void SetUp() override {
    scene_ = animtest::freshScene();
    ArmatureDataManager::getInstance().clear();
    ASSERT_TRUE(ArmatureDataManager::getInstance().addArmatureFileInfo(animtest::fixture("hero.ExportJson")));
  }
  void TearDown() override {
    ArmatureDataManager::getInstance().clear();
    Director::instance().reset();
  }
  // The position is the base of the world coordinates in the tests below. The scene shares
  // ownership, so a test may drop the returned pointer and the hero stays until it is removed.
  std::shared_ptr<Armature> addHero() {
    auto a = Armature::create("hero");
    a->setPosition(480, 320);
    scene_->addChild(a);
    return a;
  }
  // Director frame numbers (counted from the call) at which each event name arrived.
  struct Recorder {
    std::vector<std::pair<std::string, long long>> events;
    // Taken when the recorder is built, so build it right before play and step nothing in between,
    // or the recorded numbers will be shifted.
    long long base = Director::instance().frameCount();
    // The callbacks hold a pointer to this recorder, so it must stay where it is for as long as
    // the armature can fire events.
    void attach(Armature& a) {
      // An event is written as name, origin frame and bone, such as "Action1@10:gun". Without a
      // bone the last part is left out, as in "fire@0".
      a.getAnimation()->setFrameEventCallFunc([this](Bone* bone, const std::string& name, int origin, int) {
        events.push_back({name + "@" + std::to_string(origin) + (bone ? ":" + bone->getName() : ""),
                          Director::instance().frameCount() - base});
      });
      a.getAnimation()->setMovementEventCallFunc([this](Armature*, MovementEventType t, const std::string& id) {
        // Indexed by the enum's value, so the order of the names has to match MovementEventType.
        static const char* kNames[] = {"start", "complete", "loop"};
        events.push_back({std::string(kNames[static_cast<int>(t)]) + ":" + id,
                          Director::instance().frameCount() - base});
      });
    }
  };
  std::shared_ptr<Scene> scene_;
};

using Events = std::vector<std::pair<std::string, long long>>;

// One walk round is 30 frames, so the event at frame 10 returns at 40 and 70. The start event is
// not sent from inside play but with the first stepped frame, which is why it is recorded as 1.
TEST_F(ArmatureTest, FrameEventFiresOnItsFrameOncePerLoop) {
  auto hero = addHero();
  Recorder rec;
  rec.attach(*hero);
  hero->getAnimation()->play("walk");
  Director::instance().stepFrames(70);
  Events want = {{"start:walk", 1},         {"Action1@10:gun", 10}, {"loop:walk", 30},
                 {"Action1@10:gun", 40}, {"loop:walk", 60},      {"Action1@10:gun", 70}};
  EXPECT_EQ(rec.events, want);
  EXPECT_TRUE(hero->getAnimation()->isPlaying());
  EXPECT_EQ(hero->getAnimation()->getCurrentMovementID(), "walk");
}

TEST_F(ArmatureTest, LoopModeFromCallOrFile) {
  struct Case {
    const char* name;
    int loop;
    Events want;
  };
  // With -1 the file decides, and shoot is stored as a once animation; 0 forces a single run and 1
  // a loop. A looping shoot wraps on frame 20, so its end event, the loop event and the frame 0
  // event of the next round arrive together and in that order. Walk stopped at one round completes
  // on frame 30.
  const Case cases[] = {
      {"shoot", -1, {{"start:shoot", 1}, {"fire@0", 1}, {"end@20:body", 20}, {"complete:shoot", 20}}},
      {"shoot", 1, {{"start:shoot", 1}, {"fire@0", 1}, {"end@20:body", 20}, {"loop:shoot", 20}, {"fire@0", 20}}},
      {"walk", 0, {{"start:walk", 1}, {"Action1@10:gun", 10}, {"complete:walk", 30}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " loop " + std::to_string(c.loop));
    auto hero = addHero();
    Recorder rec;
    rec.attach(*hero);
    hero->getAnimation()->play(c.name, c.loop);
    Director::instance().stepFrames(30);
    EXPECT_EQ(rec.events, c.want);
    // An animation that has completed no longer counts as playing, so after 30 frames only the
    // forced loop does.
    EXPECT_EQ(hero->getAnimation()->isPlaying(), c.loop == 1);
    hero->removeFromParent();
  }
}

TEST_F(ArmatureTest, SpeedScaleChangesTimingAndPersistsAcrossPlays) {
  // The event sits on animation frame 10, so it takes 10 / 0.5 = 20 steps at half speed and 10 / 2
  // = 5 at double speed.
  const std::pair<float, long long> cases[] = {{0.5f, 20}, {2.0f, 5}, {1.0f, 10}};
  for (auto [speed, frame] : cases) {
    SCOPED_TRACE(speed);
    auto hero = addHero();
    hero->getAnimation()->setSpeedScale(speed);
    hero->getAnimation()->play("shoot");
    Director::instance().stepFrames(2);
    // Attached only after two frames of shoot, so that shoot's events stay out of the list and
    // frames are counted from the second play. Start and the gun's event are then the two entries
    // expected.
    Recorder rec;
    rec.attach(*hero);
    hero->getAnimation()->play("walk");  // a new play keeps the speed
    Director::instance().stepFrames(static_cast<int>(frame));
    ASSERT_EQ(rec.events.size(), 2u);
    EXPECT_EQ(rec.events[1], (std::pair<std::string, long long>{"Action1@10:gun", frame}));
    EXPECT_FLOAT_EQ(hero->getAnimation()->getSpeedScale(), speed);
    hero->removeFromParent();
  }
}

TEST_F(ArmatureTest, BoneDisplaysFollowKeyframesInWorldSpace) {
  auto hero = addHero();
  // Box: body 100x50 about the origin plus the gun's 20x10 at x 60 -> 120 x 50 from (-50, -25).
  EXPECT_FLOAT_EQ(hero->getContentSize().width, 120);
  EXPECT_FLOAT_EQ(hero->getContentSize().height, 50);
  // The box runs from -50 to 70, so its centre lies 10 to the right of the skeleton origin. With
  // the hero at 480 the origin is at 470, and the gun at 470 + 60 = 530.
  Node* gun = hero->getBone("gun")->getDisplayRenderNode();
  ASSERT_NE(gun, nullptr);
  // Anchor in the centre: the box's lower-left is at (420, 295), the skeleton origin at (470, 320).
  EXPECT_FLOAT_EQ(gun->getWorldPosition().x, 530);
  EXPECT_FLOAT_EQ(gun->getWorldPosition().y, 320);

  hero->getAnimation()->play("walk");
  // Halfway through, the gun has moved 15 of its 30 units, from 530 to 545. Its 20 x 10 box is
  // centred there, which puts the lower-left corner at (535, 315).
  Director::instance().stepFrames(15);  // gun x from 60 to 90 over 30 frames
  EXPECT_NEAR(gun->getWorldPosition().x, 545, 1e-3);
  Rect box = gun->getWorldBoundingBox();
  EXPECT_NEAR(box.getMinX(), 535, 1e-3);
  EXPECT_NEAR(box.getMinY(), 315, 1e-3);
  EXPECT_NEAR(box.size.width, 20, 1e-3);

  // Scaling the armature moves the displays with it.
  hero->setScale(2);
  // Scaling works about the anchor at 480, so the distance of 65 doubles and x becomes 610. No
  // frame is stepped before the reading: the world position has to follow the new scale at once.
  EXPECT_NEAR(gun->getWorldPosition().x, 480 + 2 * (545 - 480), 1e-3);

  // A once animation rests on its last frame: the gun turned 90 degrees.
  hero->setScale(1);
  hero->getAnimation()->play("shoot");
  // Shoot is over after 20 frames, so the other 20 show that the last pose is held. The quarter
  // turn swaps the sides of the box from 20 x 10 to 10 x 20.
  Director::instance().stepFrames(40);
  box = gun->getWorldBoundingBox();
  EXPECT_NEAR(box.size.width, 10, 1e-3);
  EXPECT_NEAR(box.size.height, 20, 1e-3);

  // Two different nulls: the marker bone exists but has nothing to show, while an unknown name
  // gives no bone at all. Callers have to check both before they use a display node.
  EXPECT_EQ(hero->getBone("marker")->getDisplayRenderNode(), nullptr);
  EXPECT_EQ(hero->getBone("lvkuang4"), nullptr);
}

// The shown colour is the product of the part's own colour and the armature's tint, cut to whole
// numbers: for the body, 100 * 163 / 255 = 63 and 50 * 250 / 255 = 49. The armature's own colour
// reads back as it was set.
TEST_F(ArmatureTest, TintAndOpacityCascadeToBones) {
  auto hero = addHero();
  hero->setColor(Color3B(255, 163, 250));
  Node* body = hero->getBone("body")->getDisplayRenderNode();
  EXPECT_EQ(body->getDisplayedColor(), Color3B(200, 100 * 163 / 255, 50 * 250 / 255));
  EXPECT_EQ(hero->getColor(), Color3B(255, 163, 250));
  hero->setOpacity(128);
  EXPECT_EQ(hero->getBone("gun")->getDisplayRenderNode()->getDisplayedOpacity(), 128);
}

TEST_F(ArmatureTest, AdvancesOnlyWhileRunningAndNotPaused) {
  auto hero = Armature::create("hero");
  // Play is accepted outside the scene, but the frame index stays at 0 until the hero has been
  // added and stepped.
  hero->getAnimation()->play("walk");
  Director::instance().stepFrames(5);  // not in the scene
  EXPECT_EQ(hero->getAnimation()->getCurrentFrameIndex(), 0);

  scene_->addChild(hero);
  Director::instance().stepFrames(5);
  EXPECT_EQ(hero->getAnimation()->getCurrentFrameIndex(), 5);

  Director::instance().pause();
  Director::instance().stepFrames(5);
  Director::instance().resume();
  EXPECT_EQ(hero->getAnimation()->getCurrentFrameIndex(), 5);

  // There are two separate pauses: the director's stops the whole game, this one only the
  // animation. Five frames before it and five after resume give index 10; the frames in between
  // are not caught up.
  hero->getAnimation()->pause();
  hero->setVisible(false);  // hiding stops nothing; the pause does
  Director::instance().stepFrames(5);
  EXPECT_FALSE(hero->getAnimation()->isPlaying());
  hero->getAnimation()->resume();
  Director::instance().stepFrames(5);
  EXPECT_EQ(hero->getAnimation()->getCurrentFrameIndex(), 10);

  // Leaving the scene freezes the index too. It can still be read because the test holds its own
  // reference.
  hero->removeFromParent();
  Director::instance().stepFrames(5);
  EXPECT_EQ(hero->getAnimation()->getCurrentFrameIndex(), 10);
}

TEST_F(ArmatureTest, CallbacksMayRemoveTheArmatureOrPlayAgain) {
  auto hero = addHero();
  int fired = 0;
  // Raw on purpose: the armature keeps the callback, and a shared pointer inside would keep the
  // armature alive after its removal.
  Armature* raw = hero.get();
  hero->getAnimation()->setFrameEventCallFunc([&fired, raw](Bone*, const std::string&, int, int) {
    ++fired;
    raw->removeFromParent();
  });
  hero->getAnimation()->play("walk");
  std::weak_ptr<Armature> weak = hero;
  hero.reset();
  // Walk would fire its event on frames 10 and 40. One call in 60 frames shows that removal inside
  // the callback ends the animation, and the expired pointer shows that nothing still holds the
  // armature.
  Director::instance().stepFrames(60);
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(weak.expired());

  auto other = addHero();
  std::vector<std::string> seen;
  other->getAnimation()->setMovementEventCallFunc([&](Armature* a, MovementEventType t, const std::string& id) {
    seen.push_back(id);
    if (t == MovementEventType::COMPLETE && id == "shoot") a->getAnimation()->play("walk");
  });
  other->getAnimation()->play("shoot");
  // Shoot reports its start on frame 1 and its completion on frame 20. The walk begun in that
  // callback reports its own start on the next frame, which is why 21 frames are needed and why
  // shoot is listed twice.
  Director::instance().stepFrames(21);
  EXPECT_EQ(seen, (std::vector<std::string>{"shoot", "shoot", "walk"}));
  EXPECT_EQ(other->getAnimation()->getCurrentMovementID(), "walk");
}

// The error is written once, at creation. The play calls that follow on the empty armature do
// nothing and add no lines, so code that plays many animations on it does not flood the log.
TEST_F(ArmatureTest, MissingDataGivesAnEmptyNodeAndOneLogLine) {
  LogCapture log;
  auto a = Armature::create("no_such_armature");
  ASSERT_NE(a, nullptr);
  scene_->addChild(a);
  a->getAnimation()->play("daiji");
  a->getAnimation()->playWithIndex(0);
  Director::instance().stepFrames(3);
  EXPECT_EQ(log.errors().size() + log.lines().size(), 1u);
  EXPECT_TRUE(log.hasError("no_such_armature"));
  EXPECT_EQ(a->getBone("lvkuang1"), nullptr);
  EXPECT_EQ(a->getContentSize().width, 0);
  EXPECT_FALSE(a->getAnimation()->isPlaying());
}

TEST_F(ArmatureTest, UnknownAnimationLogsAndKeepsTheCurrentOne) {
  auto hero = addHero();
  // Index 1 is shoot. Neither the unknown name nor index 7, past the two animations in the data,
  // may disturb it; they cost one error each.
  hero->getAnimation()->playWithIndex(1);
  LogCapture log;
  hero->getAnimation()->play("fly");
  hero->getAnimation()->playWithIndex(7);
  EXPECT_EQ(log.errors().size(), 2u);
  EXPECT_EQ(hero->getAnimation()->getCurrentMovementID(), "shoot");
  EXPECT_EQ(hero->getAnimation()->getMovementCount(), 2);
}

TEST_F(ArmatureTest, RemovingAFileForgetsItsArmaturesButLiveOnesPlayOn) {
  auto hero = addHero();
  hero->getAnimation()->play("walk");
  // The live hero must keep the data it plays from, since the manager lets go of its own here.
  // Walk therefore still reaches index 12, while a hero created afterwards has no data.
  ArmatureDataManager::getInstance().removeArmatureFileInfo(animtest::fixture("hero.ExportJson"));
  EXPECT_EQ(ArmatureDataManager::getInstance().getArmatureData("flash"), nullptr);
  Director::instance().stepFrames(12);
  EXPECT_EQ(hero->getAnimation()->getCurrentFrameIndex(), 12);
  LogCapture log;
  EXPECT_FALSE(Armature::create("hero")->hasData());
}

TEST_F(ArmatureTest, BadFilesFailWithOneLogLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"missing.ExportJson", nullptr},
      {"broken.json", "{ not json"},
      {"no_table.json", "{\"armatures\": 3}"},
      {"bad_parent.json", "{\"armatures\": {\"a\": {\"bones\": [{\"name\": \"x\", \"parent\": \"y\"}]}}}"},
  };
  std::string dir = std::string(MORV_BINARY_DIR) + "/anim_test_files/";
  FileUtils::createDirectory(dir);
  for (auto [name, text] : cases) {
    SCOPED_TRACE(name);
    std::string path = dir + name;
    // A null text means that no file is written, which gives the missing-file case. The others go
    // from unreadable JSON through a table of the wrong type to a bone whose parent does not
    // exist.
    if (text) ASSERT_TRUE(FileUtils::writeStringToFile(text, path));
    LogCapture log;
    EXPECT_FALSE(ArmatureDataManager::getInstance().addArmatureFileInfo(path));
    EXPECT_EQ(log.errors().size() + log.lines().size(), 1u);
    // A file that failed must not be remembered as loaded, or a later attempt would be taken as
    // already done.
    EXPECT_FALSE(ArmatureDataManager::getInstance().isFileLoaded(path));
  }
}

TEST_F(ArmatureTest, BackgroundLoadsCompleteOncePerRequestInALaterFrame) {
  auto& mgr = ArmatureDataManager::getInstance();
  // Setup has already loaded the hero file. Clearing it makes the first requests real loads rather
  // than answers from what is there.
  mgr.clear();
  const std::string hero = animtest::fixture("hero.ExportJson");
  const std::string missing = animtest::fixture("nothing_here.ExportJson");
  std::vector<std::pair<std::string, bool>> done;
  // The inner lambda copies the tag because it runs long after record has returned; the list is
  // taken by reference and outlives the requests.
  auto record = [&](const std::string& tag) { return [&, tag](bool ok) { done.push_back({tag, ok}); }; };

  mgr.addArmatureFileInfoAsync(hero, record("first"));
  mgr.addArmatureFileInfoAsync(hero, record("duplicate"));
  mgr.addArmatureFileInfoAsync(missing, record("missing"));
  EXPECT_TRUE(done.empty());  // never inside the call
  LogCapture log;
  Director::instance().pause();  // loading goes on while the game is paused
  // One stepped frame delivers all three results in the order of the requests. The duplicate gets
  // a completion of its own, and the failed load reports false and accounts for the single error.
  Director::instance().stepFrame();
  Director::instance().resume();
  EXPECT_EQ(done, (std::vector<std::pair<std::string, bool>>{{"first", true}, {"duplicate", true}, {"missing", false}}));
  EXPECT_EQ(log.errors().size(), 1u);
  EXPECT_TRUE(mgr.getArmatureData("hero"));

  // Already loaded: still one completion; one asked from a completion waits for the next frame.
  done.clear();
  mgr.addArmatureFileInfoAsync(hero, [&](bool ok) {
    done.push_back({"loaded-before", ok});
    mgr.addArmatureFileInfoAsync(hero, record("chained"));
  });
  // A request made inside a completion must not be served in the same frame, or a completion that
  // keeps asking would never let the frame end. The chained one arrives with the next step.
  Director::instance().stepFrame();
  EXPECT_EQ(done.size(), 1u);
  Director::instance().stepFrame();
  EXPECT_EQ(done, (std::vector<std::pair<std::string, bool>>{{"loaded-before", true}, {"chained", true}}));
  // Idle frames show that no completion is delivered twice.
  Director::instance().stepFrames(3);
  EXPECT_EQ(done.size(), 2u);
  EXPECT_EQ(mgr.pendingAsync(), 0u);
}

TEST_F(ArmatureTest, BackgroundLoadsSurviveADirectorReset) {
  auto& mgr = ArmatureDataManager::getInstance();
  int calls = 0;
  mgr.addArmatureFileInfoAsync(animtest::fixture("hero.ExportJson"), [&](bool) { ++calls; });
  Director::instance().reset();  // drops the hook and the world the request belonged to
  // The manager has to hook itself into the director again for this request. The weights tell the
  // outcomes apart: 10 means that only this completion ran, 11 would mean that the dropped one ran
  // as well, and 0 that neither did.
  mgr.addArmatureFileInfoAsync(animtest::fixture("hero.ExportJson"), [&](bool) { calls += 10; });
  Director::instance().stepFrame();
  EXPECT_EQ(calls, 10);
}

}  // namespace
