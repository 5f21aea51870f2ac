#pragma once
// One open level on the globe: its button and the stars earned; a tap opens its details on the
// level map scene. The boss cell is the same with its own layout.
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "kxcore/manager/UIBase.h"

namespace engine {
class Button;
}

namespace kx {

class LevelCell : public UIBase {
 public:
  static constexpr const char* kLayout = "res/Level map/Nodeordinary.csb";

  LevelCell() : LevelCell("LevelCell", kLayout) {}
  static std::shared_ptr<LevelCell> create() { return UIBase::create<LevelCell>(); }

  // Keeps the level's record and its node-name parts and shows the stars; nothing without a record.
  void setData(engine::Value* record, const std::vector<std::string>& nameParts);
  // The first n stars are shown, n being the number of the record's star fields equal to 1.
  void setShowView(const engine::Value* record);
  // Asks for the level's fight and only logs the answer; the start of a level is the details
  // popup's.
  void qingqiuServer();

  engine::Value* data = nullptr;
  std::vector<std::string> name;
  engine::Button* button = nullptr;
  engine::Node* star1 = nullptr;
  engine::Node* star2 = nullptr;
  engine::Node* star3 = nullptr;
  engine::Node* panelJiRong = nullptr;

 protected:
  LevelCell(const char* className, const char* layout) : UIBase(className), layout_(layout) {}
  void onCreate() override;

 private:
  void onTap();
  const char* layout_;
};

class BossLevelCell : public LevelCell {
 public:
  static constexpr const char* kLayout = "res/Level map/NodeBOSS.csb";

  BossLevelCell() : LevelCell("BossLevelCell", kLayout) {}
  static std::shared_ptr<BossLevelCell> create() { return UIBase::create<BossLevelCell>(); }
};

}  // namespace kx
