// The operation overview: a read-only text on the menus and the input
// limits of the plan editor.
#pragma once

#include <string>
#include <vector>

#include "platform/Controls.h"
#include "model/AppContext.h"

namespace clt {

// The 75 lines of the overview, in order.
const std::vector<std::string>& OperationOverviewLines();

class TForm_Sousa : public TForm {
 public:
  explicit TForm_Sousa(AppContext&);

  void FormShow();  // rebuilds the text from the start

  TMemo Memo1{this, "Memo1", 16, 16, 793, 417};
};

}  // namespace clt
