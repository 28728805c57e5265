// The room-name picker: a modal dialog in which the plan editor's user picks
// or types the name of a room.
#pragma once

#include <array>

#include "platform/Controls.h"
#include "model/AppContext.h"

namespace clt {

inline constexpr std::array<const char*, 19> kRoomNames = {
    "居間", "台所", "ダイニング", "ＬＤＫ", "ＤＫ", "玄関", "和６", "和８", "和４５", "洗面",
    "浴室", "便所", "洋６", "洋４５", "納戸", "階段", "ホール", "押入", "物入"};

class TForm_Shitsu : public TForm {
 public:
  explicit TForm_Shitsu(AppContext& ctx);

  void FormCreate();      // hides the picker
  void ComboBox1Click();  // a name picked from the list
  void ComboBox1Change();  // the name edited

  TLabel Label1{this, "Label1", 48, 48, 0, 0};
  TLabel Label2{this, "Label2", 48, 72, 0, 0};
  TComboBox ComboBox1{this, "ComboBox1", 48, 88, 233, 27};
  TButton Button1{this, "Button1", 48, 144, 113, 25};
  TButton Button2{this, "Button2", 168, 144, 113, 25};

 private:
  AppContext& ctx_;
};

}  // namespace clt
