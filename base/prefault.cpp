#include "base/prefault.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Below this, the faults cost less than the call.
constexpr std::size_t worthwhileBytes = 256 * 1024;

} // namespace

void PrefaultForWriting(void* data, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    if (bytes < worthwhileBytes) {
        return;
    }
    // madvise takes whole pages: the pages lying wholly inside the block.
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + page - 1) & ~(page - 1);
    const std::uintptr_t end = (start + bytes) & ~(page - 1);
    if (first < end) {
        madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
    }
#else
    static_cast<void>(data);
    static_cast<void>(bytes);
#endif
}
