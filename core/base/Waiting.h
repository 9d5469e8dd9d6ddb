#pragma once
// Long loops call YieldToMessages so that windows stay responsive and Cancel works.
// The GUI installs a handler that processes pending events; without one it does nothing.

#include <cstdint>
#include <functional>

namespace lathpad {

void SetYieldHandler(std::function<void()> handler);
void YieldToMessages();
void YieldTimes(std::int32_t n);

}  // namespace lathpad
