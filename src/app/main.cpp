#include "platform/core/Log.h"

int main() {
  bc::logLine("Brinecast");
  return 0;
}
