// The plan verification window: an MDI child that shows every result of an
// evaluation.
#pragma once

#include "platform/Controls.h"
#include "model/AppContext.h"

namespace clt {

class TForm_Fes : public TForm {
 public:
  explicit TForm_Fes(AppContext& ctx);

 private:
  [[maybe_unused]] AppContext& ctx_;  // the evaluation display reads the model
};

}  // namespace clt
