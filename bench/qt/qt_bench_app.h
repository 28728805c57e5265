// The one Qt application object the Qt benchmarks share (the widgets kind,
// which the window benchmarks need), offscreen unless QT_QPA_PLATFORM says
// otherwise, and the process's resident memory.
#pragma once

#include <QApplication>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/StartUp.h"

namespace clt::bench {

// Set up as the program is (the PDF benchmarks save files).
inline void EnsureQtApp() {
  if (QCoreApplication::instance()) return;
  StartUpProcess();
  static int argc = 1;
  static char name[] = "clt_bench";
  static char* argv[] = {name, nullptr};
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Never destroyed: Qt's own global objects are made after the application
  // and so would go before it at exit, and its destructor would use them.
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
}

// VmRSS of this process in MB (0 where /proc is missing).
inline double ResidentMb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      double kb = 0;
      status >> kb;
      return kb / 1024.0;
    }
    status.ignore(1 << 12, '\n');
  }
  return 0;
}

}  // namespace clt::bench
