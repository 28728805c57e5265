// The input-check window: lists the check's messages with a verdict line
// and starts the evaluation or returns to the plan input.
#pragma once

#include "platform/Controls.h"
#include "model/AppContext.h"

namespace clt {

inline constexpr const char* kCheckPassed = "入力漏れはありません！";
inline constexpr const char* kCheckFailed = "評価を中止します！";

class TForm_nyuu_che : public TForm {
 public:
  explicit TForm_nyuu_che(AppContext& ctx);

  void FormShow();     // appends the verdict and sets the buttons
  void FormHide();     // clears the memo and both check flags
  void Button1Click();  // " 計算開始": runs the evaluation
  void Button2Click();  // "戻る": back to the plan input

  TMemo Memo1{this, "Memo1", 16, 8, 513, 170};
  TLabel Label1{this, "Label1", 557, 27, 156, 24};
  TButton Button1{this, "Button1", 594, 106, 119, 27};
  TButton Button2{this, "Button2", 594, 139, 119, 27};

 private:
  AppContext& ctx_;
};

}  // namespace clt
