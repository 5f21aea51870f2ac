#include "app/views/MainScene.h"

namespace kx {

MainScene::MainScene(std::shared_ptr<MyApp> app, const std::string& name) : app_(std::move(app)) { setName(name); }

}  // namespace kx
