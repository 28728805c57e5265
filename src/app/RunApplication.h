// The program's entry on Qt: application object, title, the windows in
// start-up order and the event loop.
#pragma once

namespace clt {

int RunApplication(int argc, char** argv);

}  // namespace clt
