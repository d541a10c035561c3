/*
 * Looks the name up anew at each call and keeps nothing.
 */
#include "common/environment.h"

#include <cstdlib>

namespace tabrxed {

bool EnvironmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace tabrxed
