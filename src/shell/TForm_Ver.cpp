/*
 * Fills the version window's labels with fixed texts and makes it a stay-on-top, sizeable 640 ×
 * 380 window; the passed context is not used.
 */
#include "shell/TForm_Ver.h"

namespace clt {

TForm_Ver::TForm_Ver(AppContext&)
    : TForm("Form_Ver", "バージョン情報", TFormStyle::StayOnTop, TBorderStyle::Sizeable, 640, 380) {
  SetColor(colors::clSilver);
  // Captions go in pairs, a heading label then its value label, matching the heading column at x
  // 24 and the value column at x 150 declared in the header.
  Label1.SetCaption("プログラム名");
  Label2.SetCaption("CLTZarvel_V1.0");
  Label3.SetCaption("CLT耐力壁を導入した木造建物のプラン検証・耐力評価プログラム");
  Label4.SetCaption("配給年月日");
  Label5.SetCaption("2018/04/01");
  Label6.SetCaption("バージョンNo.");
  Label7.SetCaption("Ver1.02");
  Label8.SetCaption("開 発 元");
  Label9.SetCaption("CLTZarvel 開発グループ");
  Label10.SetCaption("本プログラムの著作権は CLTZarvel 開発グループに帰属します。");
  // Each numbered note pairs a 24 px number label with a text label at x 48.
  Label11.SetCaption("１．");
  Label12.SetCaption("当ソフトはCLT耐力壁で補強した伝統的建物の平面計画を限界耐力計算で検証・耐力評価します。");
  Label13.SetCaption("２．");
  Label14.SetCaption(
      "素早く耐力評価を行うため、許容応力度計算のうち、柱・梁の断面の検定、接合部の検定、基礎の検定等を省略しています。");
  Label15.SetCaption("３．");
  Label16.SetCaption("耐火---耐火、準耐火、非準耐を使い分けます");
  Label17.SetCaption("４．");
  Label18.SetCaption("用途---住宅、非住宅");
  Label19.SetCaption("５．");
  Label20.SetCaption("階数---構造的な１～2階");
  Label21.SetCaption("６．");
  Label22.SetCaption("規模---平面入力制限による（操作の概要参照、　　　　　　軒高９ｍ以下、最高の高さ１３ｍ以下）");
  // The long notes take two lines within their width.
  for (TLabel* l : {&Label12, &Label14, &Label22}) l->SetWordWrap(true);
}

}  // namespace clt
