#include "ProcessMemory.h"

#include <cstdio>
#include <cstdlib>

#if defined(__GLIBC__) && defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define DRMLIK_OWN_MALLOC 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define DRMLIK_OWN_MALLOC 1
#endif
#endif

namespace Core {

void reserveStartupHeap(std::size_t bytes)
{
#if defined(__GLIBC__) && defined(__linux__) && defined(MADV_POPULATE_WRITE) && !defined(DRMLIK_OWN_MALLOC)
    const auto pageStart = [](void* at) {
        const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        return (reinterpret_cast<std::uintptr_t>(at) + page - 1) & ~(page - 1);
    };
    const std::uintptr_t start = pageStart(sbrk(0));
    // From now on the heap grows by `bytes` more than it needs, and keeps that much when it shrinks.
    if (mallopt(M_TOP_PAD, static_cast<int>(bytes)) != 1)
        return;
    // Blocks below the size the C library maps on its own, until one makes the heap grow.
    constexpr std::size_t kBlock = 96 * 1024;
    // Volatile, or the compiler drops the unused blocks.
    void* volatile blocks[8] = {};
    for (void* volatile& block : blocks) {
        block = malloc(kBlock);
        if (block == nullptr || pageStart(sbrk(0)) != start)
            break;
    }
    for (void* block : blocks)
        free(block);
    const std::uintptr_t end = pageStart(sbrk(0));
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
#else
    (void)bytes;
#endif
}

int exitWithoutFreeing(int code)
{
#if defined(DRMLIK_OWN_MALLOC)
    return code;
#else
    std::fflush(nullptr);
    std::_Exit(code);
#endif
}

} // namespace Core
