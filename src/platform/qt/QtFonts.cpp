// The windows' and sheets' face names mapped to installed faces, once for the
// screen and the printer alike.
#include <QFont>
#include <QStringList>

#include "platform/qt/QtPlatform.h"

namespace clt {

void InstallFontSubstitutions() {
  static bool done = false;
  if (done) return;
  done = true;
  // The IPA faces are made to the metrics of the designed faces (proportional
  // kana, a line of one em); Noto CJK only stands in where they are missing,
  // its kana being full-width and its lines 1.45 em tall.
  const QStringList pgothic{"IPAPGothic", "Noto Sans CJK JP", "Noto Sans JP", "IPAGothic",
                            "VL PGothic", "TakaoPGothic", "Droid Sans Fallback"};
  const QStringList gothic{"IPAGothic", "Noto Sans Mono CJK JP", "Noto Sans CJK JP", "IPAPGothic"};
  const QStringList pmincho{"IPAPMincho", "Noto Serif CJK JP", "Noto Serif JP", "IPAMincho", "Noto Sans CJK JP"};
  const QStringList mincho{"IPAMincho", "Noto Serif CJK JP", "Noto Serif JP", "IPAPMincho", "Noto Sans CJK JP"};
  // The designs spell the names with an ASCII or a full-width "MS" and "P".
  const struct {
    const char* name;
    const QStringList& faces;
  } table[] = {
      {"MS Pゴシック", pgothic},  {"ＭＳ Ｐゴシック", pgothic}, {"MS PGothic", pgothic},
      {"MS UI Gothic", pgothic},  {"MS ゴシック", gothic},      {"ＭＳ ゴシック", gothic},
      {"MS Gothic", gothic},      {"MS P明朝", pmincho},      {"MS Ｐ明朝", pmincho},
      {"ＭＳ Ｐ明朝", pmincho},   {"MS PMincho", pmincho},    {"MS 明朝", mincho},
      {"ＭＳ 明朝", mincho},      {"MS Mincho", mincho},
  };
  for (const auto& row : table) QFont::insertSubstitutions(QString::fromUtf8(row.name), row.faces);
}

}  // namespace clt
