// Placeholder until the signal guard lands.
#include "host/signal_guard.h"

namespace tabrxed {
void InstallSignalGuard() {}
void SetEmergencyRestore(void (*)()) {}
void RegisterTemporaryFile(const char*) {}
void UnregisterTemporaryFile(const char*) {}
}  // namespace tabrxed
