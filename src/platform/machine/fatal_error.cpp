#include "platform/machine/fatal_error.h"

#include <atomic>

namespace vpc {
namespace {
// Read from a signal handler, hence a lock-free atomic.
std::atomic<FatalErrorHandler> g_fatal_error_handler{nullptr};
static_assert(std::atomic<FatalErrorHandler>::is_always_lock_free);
}  // namespace

void SetFatalErrorHandler(FatalErrorHandler handler) { g_fatal_error_handler.store(handler); }
FatalErrorHandler GetFatalErrorHandler() { return g_fatal_error_handler.load(); }

}  // namespace vpc
