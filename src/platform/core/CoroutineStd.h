#pragma once
// The one place the standard coroutine header is included, so another toolchain's header
// can stand in for it.
#include <coroutine>

namespace pw::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace pw::co
