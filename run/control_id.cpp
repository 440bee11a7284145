/*
 * Maps a step number to that step's test label control.
 */
#include "run/control_id.h"

#include <array>

ControlId TestLabelOfStep(int step) {
  static constexpr std::array<ControlId, 6> kLabels = {ControlId::标签_测试1, ControlId::标签_测试2,
                                                       ControlId::标签_测试3, ControlId::标签_测试4,
                                                       ControlId::标签_测试5, ControlId::标签_测试6};
  // Step 1 gives index 0; a step outside 1..6 makes at() throw std::out_of_range.
  return kLabels.at(static_cast<std::size_t>(step - 1));
}
