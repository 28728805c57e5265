#include "platform/qt/QtJapanese.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <cstring>

namespace clt {

// Texts of the dialogs that Debian's translation of Qt 6.4 leaves in
// English (found by opening each dialog with every lookup logged).
class QtJapanese::Supplement : public QTranslator {
 public:
  QString translate(const char* context, const char* source, const char*, int) const override {
    static const struct {
      const char* context;
      const char* source;
      const char* japanese;
    } table[] = {
        // The file dialogs' type column.
        {"QAbstractFileIconProvider", "Folder", "フォルダ"},
        {"QAbstractFileIconProvider", "Drive", "ドライブ"},
        // The print dialog's options.
        {"QPrintSettingsOutput", "Pages", "ページ指定"},
        {"QPrintSettingsOutput",
         "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated "
         "by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
         "ページまたはページ範囲をカンマで区切って指定します。範囲は 2 つの番号をハイフンでつなぎます。"
         "例: 3,5-7,9 はページ 3、5、6、7、9 を印刷します。"},
        {"QPrintSettingsOutput", "Double Sided Printing", "両面印刷"},
        {"QPrintSettingsOutput", "Off", "しない"},
        {"QPrintSettingsOutput", "Long side binding", "長辺とじ"},
        {"QPrintSettingsOutput", "Short side binding", "短辺とじ"},
        // The printer's properties.
        {"QPrintPropertiesWidget", "Advanced", "詳細設定"},
        {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
         "一部のオプションが競合しています。修正してください。"},
    };
    if (!context || !source) return {};
    for (const auto& row : table)
      if (std::strcmp(row.context, context) == 0 && std::strcmp(row.source, source) == 0)
        return QString::fromUtf8(row.japanese);
    return {};
  }
  bool isEmpty() const override { return false; }
};

QtJapanese::QtJapanese() : supplement_(std::make_unique<Supplement>()), previousLocale_(QLocale()) {
  const QLocale japan(QLocale::Japanese, QLocale::Japan);
  // Named by the Japanese locale, not the process's: a program started
  // under LANG=C shows the same dialogs.
  loaded_ = qt_.load(japan, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
            qt_.load(japan, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QStringLiteral("/usr/share/qt6/translations"));
  if (loaded_) QCoreApplication::installTranslator(&qt_);
  QCoreApplication::installTranslator(supplement_.get());
  QLocale::setDefault(japan);
}

QtJapanese::~QtJapanese() {
  QLocale::setDefault(previousLocale_);
  QCoreApplication::removeTranslator(supplement_.get());
  if (loaded_) QCoreApplication::removeTranslator(&qt_);
}

}  // namespace clt
