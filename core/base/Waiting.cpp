/*
 * Holds one handler for the whole program in a function-local static, built on first use;
 * installing an empty function makes yields do nothing again.
 */
#include "base/Waiting.h"

#include <utility>

namespace lathpad {

namespace {
std::function<void()>& YieldHandler() {
    static std::function<void()> handler;
    return handler;
}
}  // namespace

void SetYieldHandler(std::function<void()> handler) { YieldHandler() = std::move(handler); }

void YieldToMessages() {
    if (auto& handler = YieldHandler()) handler();
}

void YieldTimes(std::int32_t n) {
    for (std::int32_t i = 0; i < n; ++i) YieldToMessages();
}

}  // namespace lathpad
