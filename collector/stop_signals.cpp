/*
 * Counts deliveries: the first runs first_, every later one second_.
 */
#include "collector/stop_signals.h"

void StopSignals::Deliver() {
  if (++received_ == 1) {
    first_();
  } else {
    second_();
  }
}
