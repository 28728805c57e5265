// The version window: static texts on the program, its release and its
// scope.
#pragma once

#include "platform/Controls.h"
#include "model/AppContext.h"

namespace clt {

class TForm_Ver : public TForm {
 public:
  explicit TForm_Ver(AppContext&);

  // Headings and their texts, top to bottom.
  TLabel Label1{this, "Label1", 24, 24, 120, 16};    // "プログラム名"
  TLabel Label2{this, "Label2", 150, 24, 420, 16};   // program name
  TLabel Label3{this, "Label3", 150, 44, 420, 16};   // description
  TLabel Label4{this, "Label4", 24, 72, 120, 16};    // "配給年月日"
  TLabel Label5{this, "Label5", 150, 72, 420, 16};
  TLabel Label6{this, "Label6", 24, 96, 120, 16};    // "バージョンNo."
  TLabel Label7{this, "Label7", 150, 96, 420, 16};
  TLabel Label8{this, "Label8", 24, 120, 120, 16};   // "開 発 元"
  TLabel Label9{this, "Label9", 150, 120, 420, 16};  // developer
  TLabel Label10{this, "Label10", 150, 140, 420, 16};  // rights notice
  // The six numbered notes.
  TLabel Label11{this, "Label11", 24, 176, 24, 16};
  TLabel Label12{this, "Label12", 48, 176, 560, 32};
  TLabel Label13{this, "Label13", 24, 212, 24, 16};
  TLabel Label14{this, "Label14", 48, 212, 560, 32};
  TLabel Label15{this, "Label15", 24, 248, 24, 16};
  TLabel Label16{this, "Label16", 48, 248, 560, 16};
  TLabel Label17{this, "Label17", 24, 272, 24, 16};
  TLabel Label18{this, "Label18", 48, 272, 560, 16};
  TLabel Label19{this, "Label19", 24, 296, 24, 16};
  TLabel Label20{this, "Label20", 48, 296, 560, 16};
  TLabel Label21{this, "Label21", 24, 320, 24, 16};
  TLabel Label22{this, "Label22", 48, 320, 560, 32};
};

}  // namespace clt
