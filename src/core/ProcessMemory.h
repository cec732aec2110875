#pragma once

#include <cstddef>

namespace Core {

/// Gives the heap `bytes` of memory the system has already mapped in, in one step. Touching fresh
/// pages one by one costs a fault each, and on virtual machines a fault costs microseconds; the
/// knowledge load alone touches several hundred. Call it first thing in main(). Where the C library
/// or the system cannot do it, nothing happens.
void reserveStartupHeap(std::size_t bytes);

/// About what loading the shipped knowledge and answering the first sentences take.
inline constexpr std::size_t kStartupHeap = 3u << 20;

/// Ends the process with `code` once the output is flushed, leaving the memory to the system: it
/// takes the whole heap back at once, while freeing the knowledge base block by block takes
/// longer than answering a sentence. Call it only when every file is written and closed. Builds
/// that check for leaks return instead, and the caller returns `code` from main().
int exitWithoutFreeing(int code);

} // namespace Core
