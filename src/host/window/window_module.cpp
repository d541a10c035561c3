// The entry of the window module; everything else in the module stays private to it.
#include "host/host_module.h"
#include "host/window/window_host.h"

extern "C" __attribute__((visibility("default"))) tabrxed::Host* tabrxed_open_host(
    int interface_version, const tabrxed::HostRequest&) {
  if (interface_version != tabrxed::kHostInterfaceVersion) return nullptr;
  return tabrxed::OpenWindowHost().release();
}
