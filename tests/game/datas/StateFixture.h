/*
 * Gives each test a private directory as its resource root and swaps the process-wide file lookup,
 * clock and game managers to a known state around it. SetUp redirects the lookup and the clock
 * first and then resets the managers; TearDown resets them again before it puts the lookup back
 * and deletes the directory. Tests fill the directory and the player record through the helpers in
 * between.
 */
#pragma once
// A fresh global game state over a temporary resource root and writable folder, with a set
// clock. Restores the file lookup and the clock afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/buyItemManager.h"
#include "app/datas/managers/strengthManager.h"
#include "app/datas/managers/timerManager.h"
#include "engine/base/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Json.h"

namespace kxtest {

class StateFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side apart, and the counter separates
    // the tests within one process.
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("morv_state_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::create_directories(dir_ / "res" / "DesignDatas");
    // Saved before the first change, because TearDown assigns this whole object back.
    saved_ = engine::FileUtils::instance();
    auto& files = engine::FileUtils::instance();
    files.setRoot(dir_.string());
    files.clearSearchPaths();
    files.addSearchPath("src/");
    files.addSearchPath("res/");
    files.setWritablePath((dir_ / "writable").string());
    clock_ = 1'000'000;
    // The clock reads clock_ at each call, so a test moves time by assigning the field. It
    // captures this, so TearDown must replace it before the fixture goes.
    engine::Director::instance().setClock([this] { return clock_; });
    resetAll();
  }

  void TearDown() override {
    resetAll();
    engine::Director::instance().setClock({});
    engine::FileUtils::instance() = saved_;
    std::filesystem::remove_all(dir_);
  }

  static void resetAll() {
    kx::resetConfig();
    kx::resetDataManager();
    kx::resetStrengthManager();
    kx::resetBuyItemManager();
    kx::resetTimerManager();
  }

  void put(const std::filesystem::path& rel, const std::string& text) {
    std::filesystem::create_directories((dir_ / rel).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // loadTable reads it.
    std::ofstream(dir_ / rel) << text;
  }

  // Writes a design table under res/DesignDatas/ and loads it under `key`.
  void loadTable(const std::string& key, const engine::Value& rows) {
    put("res/DesignDatas/" + key + ".json", rows.dump());
    kx::DataManager.loadFileData(key, "DesignDatas/" + key + ".json");
  }

  // Stores a player record as the login would.
  engine::Value& setRecord(const engine::Value& record) {
    kx::DataManager.userData["userBaseData"] = record;
    return kx::DataManager.userData["userBaseData"];
  }
  engine::Value& record() { return kx::DataManager.userData["userBaseData"]; }

  std::string writable(const std::string& name) const { return (dir_ / "writable" / name).string(); }

  std::filesystem::path dir_;
  long long clock_ = 0;

 private:
  engine::FileUtils saved_;
};

}  // namespace kxtest
