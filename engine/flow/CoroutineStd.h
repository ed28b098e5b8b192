#pragma once
// The coroutine library types the sequences are built on, under one name. Compilers whose standard
// library predates the C++20 header keep the same types in <experimental/coroutine>; the language
// feature itself is the same, so the sequences only need the names.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::co
#else
#include <experimental/coroutine>
namespace engine::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::co
#endif
