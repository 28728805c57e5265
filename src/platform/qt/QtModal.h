// Modal runs of dialogs and message boxes that hand the keys back to the
// window the user was in when they close.
#pragma once

class QDialog;

namespace clt {

// Runs `dialog` modally and returns its result. The window that was active
// when it opened (else the dialog's parent window) is made active again as
// it closes: without a window manager nothing else does, and the keys, the
// menu accelerators among them, would reach a window that is not active.
int ExecModal(QDialog& dialog);

}  // namespace clt
