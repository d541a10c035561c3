// The entry of the window module; everything else in the module stays private to it.
#include "host/window/window_module.h"

#include "host/window/window_host.h"

extern "C" __attribute__((visibility("default"))) tabrxed::Host* tabrxed_open_window_host(
    int interface_version) {
  if (interface_version != tabrxed::kHostInterfaceVersion) return nullptr;
  return tabrxed::OpenWindowHost().release();
}
