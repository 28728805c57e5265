// Plan-input window (placeholder: the full window is being built).
#pragma once

#include "platform/Controls.h"
#include "shell/AppContext.h"

namespace clt {

class TForm_Fusezu : public TForm {
 public:
  explicit TForm_Fusezu(AppContext& ctx);

 private:
  AppContext& ctx_;
};

}  // namespace clt
