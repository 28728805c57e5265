// What the process sets up before it does anything else; the program and
// the tools that save files call it first.
#pragma once

namespace clt {

// A file-size limit (ulimit -f) would end the process with SIGXFSZ part-way
// through a save. With the signal ignored, the write fails with EFBIG instead
// and the save fails with a message, the old file whole.
void StartUpProcess();

}  // namespace clt
