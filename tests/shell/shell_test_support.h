// A started application on a headless host with scripted dialogs, and a
// scratch folder for project files.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "evaluation/TForm_nyuu_che.h"
#include "plan/TForm_Fusezu.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "printing/TForm_Prn.h"
#include "shell/Application.h"
#include "model/ProjectModel.h"
#include "generalitems/TForm_Ippan.h"
#include "plan/TForm_Shitsu.h"
#include "shell/TForm_Sousa.h"
#include "shell/TForm_Ver.h"
#include "shell/TMain_Form.h"
#include "verification/TForm_Fes.h"

namespace clt::testing {

// Builds a fresh Application for every test, with its own scratch folder, and gives tests short
// accessors into its model and context. The dialogs and host are declared before app_, so they
// outlive it.
class StartedApp : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id plus a counter that only grows keeps folder names distinct between tests and
    // between concurrent test processes.
    static std::atomic<int> serial{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("clt_shell_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    std::filesystem::create_directories(dir_);
    app_ = std::make_unique<Application>(dialogs, [this](TForm& f) { f.SetHost(&host); });
  }
  void TearDown() override {
    // The application goes first, so nothing it holds is still open when its folder is removed.
    app_.reset();
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    std::filesystem::remove_all(dir_, ec);
  }

  // Chooses a menu command as the user would (through the error guard).
  void Menu(const std::string& item) {
    TMenuItem* i = main().Menu()->Find(item);
    // ASSERT_NE here returns only from Menu, but it still marks the test as failed.
    ASSERT_NE(i, nullptr) << item;
    i->Click();
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  ProjectModel& m() { return app_->Model(); }
  AppContext& ctx() { return app_->Context(); }
  TMain_Form& main() { return *ctx().Main_Form; }
  TForm_Ippan& ippan() { return *ctx().Form_Ippan; }
  TForm_nyuu_che& check() { return *ctx().Form_nyuu_che; }

  ScriptedDialogs dialogs;
  HeadlessHost host;
  std::unique_ptr<Application> app_;
  std::filesystem::path dir_;
};

}  // namespace clt::testing
