/*
 * Builds, on first use, one kind and label per general-items slot from kRows. Any slot that no row
 * names stays Text with a spare-field label. A row gives each of its slots its own label, or one
 * label shared by the whole run. The lookups throw for slots outside 1..kGeneralItemSlots.
 * GeneralItemTextFits checks a text against its slot's kind.
 */
#include "model/GeneralItemRules.h"

#include <array>
#include <initializer_list>
#include <stdexcept>

#include "platform/Numbers.h"
#include "model/ProjectModel.h"

namespace clt {

namespace {

struct Rule {
  SlotKind Kind = SlotKind::Text;
  std::string Label;
};

// A row per field or run of fields: its first slot, its kind and its labels
// (one per slot, or one for the whole run).
struct Row {
  // First and Last are inclusive slot numbers.
  int First;
  int Last;
  SlotKind Kind;
  // There must be exactly one label or Last-First+1 of them; BuildRules throws std::logic_error
  // for any other count.
  std::initializer_list<const char*> Labels;
};

constexpr SlotKind T = SlotKind::Text, I = SlotKind::Integer, N = SlotKind::Number, F = SlotKind::Flag;

// Rows are applied in order, so a later row that named an already covered slot would overwrite its
// rule.
const Row kRows[] = {
    {2, 4, T, {"計画名", "計画者住所", "計画者氏名"}},
    {5, 7, F, {"プラン種別 小屋裏2･3階プラン", "プラン種別 外殻CLTプラン", "プラン種別 センターコアプラン"}},
    {13, 19, T, {"法定床面積 1F", "法定床面積 2F", "法定床面積 3F", "法定床面積 4F", "法定床面積 BF", "法定床面積 延",
                 "法定床面積 建築"}},
    {22, 22, T, {"計画地"}},
    {23, 29, T, {"階数", "用途", "地階・地下車庫", "基礎仕様", "地盤", "地盤種（Rｔ用）", "地形"}},
    {35, 36, T, {"積雪深", "地震地域係数"}},
    {37, 37, I, {"階数（階の数）"}},  // StoreyCount
    {38, 38, I, {"グリッド"}},
    {39, 42, F, {"耐火・準耐火 耐火被覆", "耐火・準耐火 準耐火被覆", "耐火・準耐火 燃え代準耐", "耐火・準耐火なし"}},
    {45, 56, I, {"部位の構成 外壁(1)・CLT 外部仕上", "部位の構成 外壁(1)・CLT 骨組", "部位の構成 外壁(1)・CLT 内部仕上",
                 "部位の構成 外壁(2)・軸組 外部仕上", "部位の構成 外壁(2)・軸組 骨組", "部位の構成 外壁(2)・軸組 内部仕上",
                 "部位の構成 内壁(1)・CLT 仕上(1)", "部位の構成 内壁(1)・CLT 骨組", "部位の構成 内壁(1)・CLT 仕上(2)",
                 "部位の構成 内壁(2)・軸組 仕上(1)", "部位の構成 内壁(2)・軸組 骨組", "部位の構成 内壁(2)・軸組 仕上(2)"}},
    {57, 60, T, {"部位の構成 予備"}},
    {110, 116, N, {"最高の高さ", "軒高", "4F階高", "3F階高", "2F階高", "1F階高", "土台天"}},
    {117, 117, N, {"屋根勾配"}},
    {118, 120, T, {"屋根勾配"}},  // copies of 117, never restored
    {121, 121, N, {"軒の出、けらば"}},
    {122, 124, T, {"軒の出、けらば"}},  // copies of 121, never restored
    {125, 133, I, {"部位の構成 屋根 葺材+母屋", "部位の構成 屋根 小屋梁・CLT", "部位の構成 屋根 天井仕上",
                   "部位の構成 床(1)・CLT 仕上(上面)", "部位の構成 床(1)・CLT 骨組", "部位の構成 床(1)・CLT 仕上(天井面)",
                   "部位の構成 床(2)・軸組 仕上(上面)", "部位の構成 床(2)・軸組 骨組", "部位の構成 床(2)・軸組 仕上(天井面)"}},
    {145, 147, I, {"耐火・準耐火 外壁", "耐火・準耐火 内壁", "耐火・準耐火 床版"}},
    {148, 175, T, {"部位自重 外壁(CLT) 外部仕上", "部位自重 外壁(CLT) CLT", "部位自重 外壁(CLT) 内部仕上",
                   "部位自重 外壁(CLT) 計",       "部位自重 外壁(軸組) 外部仕上", "部位自重 外壁(軸組) 軸組",
                   "部位自重 外壁(軸組) 内部仕上", "部位自重 外壁(軸組) 計",      "部位自重 内壁(CLT) 仕上(1)",
                   "部位自重 内壁(CLT) CLT",       "部位自重 内壁(CLT) 仕上(2)",   "部位自重 内壁(CLT) 計",
                   "部位自重 内壁(軸組) 仕上(1)",  "部位自重 内壁(軸組) 軸組",     "部位自重 内壁(軸組) 内部(2)",
                   "部位自重 内壁(軸組) 計",       "部位自重 屋根 仕上(上)",       "部位自重 屋根 床組、床版",
                   "部位自重 屋根 仕上(下)",       "部位自重 屋根 計",             "部位自重 床(1) 仕上(上)",
                   "部位自重 床(1) CLT床版",       "部位自重 床(1) 仕上(下)",      "部位自重 床(1) 計",
                   "部位自重 床(2) 仕上(上)",      "部位自重 床(2) 床組",          "部位自重 床(2) 仕上(下)",
                   "部位自重 床(2) 計"}},
    {219, 272, T, {"ユーザー定義要素"}},
};

// Index 0 stays unused, so a slot number indexes the array directly. For the user-element run,
// slot 230 gives 230-219 = 11, which is column 11/9+1 = 2 and row 11%9+1 = 3, so its label is
// "ユーザー定義要素 2 列 3 行".
std::array<Rule, kGeneralItemSlots + 1> BuildRules() {
  std::array<Rule, kGeneralItemSlots + 1> rules;
  for (int s = 1; s <= kGeneralItemSlots; ++s) rules[size_t(s)].Label = "予備欄 (" + IntToStr(s) + ")";
  for (const Row& row : kRows) {
    const size_t n = row.Labels.size();
    if (n != 1 && n != size_t(row.Last - row.First + 1)) throw std::logic_error("general-items rule row");
    for (int s = row.First; s <= row.Last; ++s) {
      Rule& r = rules[size_t(s)];
      r.Kind = row.Kind;
      // With a single label every slot shares it: slots 57..60 all read "部位の構成 予備". Otherwise slot
      // s takes label s-First, so slot 47 in the run 45..56 takes the third label.
      r.Label = row.Labels.begin()[n == 1 ? 0 : size_t(s - row.First)];
    }
  }
  // The user-element grid: column c, row r of the (hidden) grid.
  for (int s = 219; s <= 272; ++s)
    rules[size_t(s)].Label += " " + IntToStr((s - 219) / 9 + 1) + " 列 " + IntToStr((s - 219) % 9 + 1) + " 行";
  return rules;
}

// The static table is built once, on the first call; C++11 makes that initialization thread-safe.
// The range check covers every public lookup.
const Rule& RuleOf(int slot) {
  static const std::array<Rule, kGeneralItemSlots + 1> rules = BuildRules();
  if (slot < 1 || slot > kGeneralItemSlots) throw std::out_of_range("general-items slot " + IntToStr(slot));
  return rules[size_t(slot)];
}

}  // namespace

// An empty string counts as blank too. Only the space character is skipped, not tabs.
bool IsBlankText(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

SlotKind GeneralItemKind(int slot) { return RuleOf(slot).Kind; }

const std::string& GeneralItemLabel(int slot) { return RuleOf(slot).Label; }

// Integer and Flag slots get no blank exception, so their text must pass TryStrToInt. Number slots
// accept blank or anything TryStrToFloat parses. Text slots accept anything.
bool GeneralItemTextFits(int slot, const std::string& text) {
  switch (GeneralItemKind(slot)) {
    case SlotKind::Integer:
    case SlotKind::Flag: {
      // Only whether the parse succeeds matters; the parsed value is discarded.
      int32_t n = 0;
      return TryStrToInt(text, n);
    }
    case SlotKind::Number: {
      long double v = 0;
      return IsBlankText(text) || TryStrToFloat(text, v);
    }
    case SlotKind::Text: break;
  }
  return true;
}

}  // namespace clt
