#pragma once
// Internal invariants. ENGINE_ASSERT(cond, msg) states what only an engine bug can break; it stops the
// program at once with the condition, the message and the place. It is kept apart from the log, which is for
// callers' errors: a caller's mistake is logged and survived, never asserted. On in the sanitizer (Debug)
// build, compiled out where NDEBUG is set (release); `cond` is then not evaluated.
#if !defined(ENGINE_ASSERTS_ENABLED)
#if defined(NDEBUG)
#define ENGINE_ASSERTS_ENABLED 0
#else
#define ENGINE_ASSERTS_ENABLED 1
#endif
#endif

namespace engine::detail {

[[noreturn]] void assertionFailed(const char* condition, const char* message, const char* file,
                                  int line) noexcept;

}  // namespace engine::detail

#if ENGINE_ASSERTS_ENABLED
#define ENGINE_ASSERT(cond, msg)                  \
  (static_cast<bool>(cond) ? static_cast<void>(0) \
                           : ::engine::detail::assertionFailed(#cond, msg, __FILE__, __LINE__))
#else
#define ENGINE_ASSERT(cond, msg) static_cast<void>(sizeof(static_cast<bool>(cond)))
#endif
