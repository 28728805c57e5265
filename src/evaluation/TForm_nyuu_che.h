// The input-check window: lists the check's messages with a verdict line
// and starts the evaluation or returns to the plan input.
#pragma once

#include "platform/Controls.h"
#include "model/AppContext.h"

namespace clt {

inline constexpr const char* kCheckPassed = "入力漏れはありません！";
inline constexpr const char* kCheckFailed = "評価を中止します！";
// First line of the memo when " 計算開始" found the project changed since the
// check and the check, run again, failed.
inline constexpr const char* kProjectChangedSinceCheck =
    "入力チェックの後に入力が変更されたため、もう一度チェックしました";
// The message of a run that a step ended with an error (its text follows).
inline constexpr const char* kEvaluationFailed = "計算中にエラーが発生したため、評価を中止しました。";

class TForm_nyuu_che : public TForm {
 public:
  explicit TForm_nyuu_che(AppContext& ctx);

  void FormShow();     // appends the verdict to the check memo and shows it
  void FormHide();     // clears the memo and both check flags
  void Button1Click();  // " 計算開始": runs the evaluation
  void Button2Click();  // "戻る": back to the plan input

  // The check's memo lines (m.Results.CheckMemo) and the buttons that go
  // with its verdict.
  void ShowCheckMemo();

  TMemo Memo1{this, "Memo1", 16, 8, 513, 170};
  TLabel Label1{this, "Label1", 557, 27, 156, 24};
  TButton Button1{this, "Button1", 594, 106, 119, 27};
  TButton Button2{this, "Button2", 594, 139, 119, 27};

 private:
  void EndRun();  // hides the window; the memo and both flags are cleared
  AppContext& ctx_;
};

}  // namespace clt
