// Qt widget tests run offscreen in one QApplication.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "platform/qt/QtPlatform.h"

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  clt::InstallFontSubstitutions();
  clt::InstallPlainDialogButtons();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
