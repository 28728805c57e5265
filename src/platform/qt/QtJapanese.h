// Qt's own texts in Japanese: the file, print and set-up dialogs and the
// standard buttons speak the program's language, whatever the locale the
// process was started in.
#pragma once

#include <QLocale>
#include <QTranslator>
#include <memory>

namespace clt {

class QtJapanese {
 public:
  // Installs Debian's Japanese translation of Qt (qt6-translations-l10n),
  // the few texts that translation lacks, and the Japanese locale (paper
  // sizes in millimetres, dates as Japan writes them). A QApplication must
  // exist; the texts stay while this object lives.
  QtJapanese();
  ~QtJapanese();
  QtJapanese(const QtJapanese&) = delete;
  QtJapanese& operator=(const QtJapanese&) = delete;

  // False when Qt's translation file was not found: only the few added
  // texts are then Japanese.
  bool Loaded() const { return loaded_; }

 private:
  class Supplement;
  QTranslator qt_;
  std::unique_ptr<Supplement> supplement_;
  QLocale previousLocale_;
  bool loaded_ = false;
};

}  // namespace clt
