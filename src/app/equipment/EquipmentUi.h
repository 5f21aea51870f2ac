#pragma once
// Small pieces shared by the equipment and shop windows: button bindings that follow the
// newbie guide, the windows' toasts, item images from the equipment sheet, and star rows.
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Vec2.h"
#include "engine/io/Json.h"

namespace engine {
class LoadingBar;
class Node;
class Text;
class Widget;
}  // namespace engine

namespace kx {

class UIBase;

inline constexpr const char* kEquipSheet = "res/Image resources/Equipment/equip.plist";
inline constexpr const char* kEquipFolder = "res/Image resources/Equipment/";
inline constexpr const char* kGenericFrame = "res/Image resources/Equipment/zhuangbei_image_wupintongyongkuang.png";
inline constexpr const char* kToastImage = "tishi_image_wenzikuang.png";

// Binds `action` to a widget's touch: when the touch ends, or, for a `guided` widget while the
// first guide runs, when it begins. Nothing without a widget.
void bindPress(engine::Widget* widget, std::function<void()> action, bool guided);

// A toast on `parent` at the screen centre with the text in Arial `fontSize`; it replaces the
// toast in `slot` at once, waits `delay` seconds, fades over `fade` seconds and goes.
void showToast(engine::Node& parent, std::shared_ptr<engine::Node>& slot, const std::string& text, float fontSize,
               double delay, double fade);

// The quality frame of an equipment row's `quality` (1 to 3; any other takes the first).
std::string qualityFrame(long long quality);
// Puts a frame and an icon, both sheet frames, on `parent` at `position`; gives the frame,
// which carries the icon. The sheet is loaded first.
std::shared_ptr<engine::Node> addSheetImage(engine::Node& parent, const engine::Vec2& position,
                                            const std::string& frame, const std::string& icon);
// The equipment row's image: its quality frame and its icon.
std::shared_ptr<engine::Node> addEquipmentImage(engine::Node& parent, const engine::Vec2& position,
                                                const engine::Value& equipmentRow);
// A material's image: the generic frame file with the icon file of the row's `icon_name`.
std::shared_ptr<engine::Node> addMaterialImage(engine::Node& parent, const engine::Vec2& position,
                                               const engine::Value& materialRow);

// A level bar at level ÷ highest level × 100 % with the text "level/highest".
void showLevel(engine::LoadingBar* bar, engine::Text* text, long long level, long long maxLevel);
// Replaces `image` by a new one made by `make` on the placeholder's parent at its position.
void placeImage(engine::Node* placeholder, std::shared_ptr<engine::Node>& image,
                const std::function<std::shared_ptr<engine::Node>(engine::Node&, const engine::Vec2&)>& make);

// The first node of that name, of any kind, in the window's layouts (the window's widget
// search passes over sprites and plain nodes inside panels); null when there is none.
engine::Node* layoutNode(UIBase& window, const std::string& name);

// Shows the window's stars "Sprite_star1" to "Sprite_star4" up to `count`.
void showStars(UIBase& window, long long count);

// The step of the first guide is done (shown or completed in this run).
bool guideStepDone(int step);
void markGuideStep(int step);

}  // namespace kx
