#pragma once

#include <cstddef>
#include <vector>

// Has the system back memory that is about to be written for the first time in one call,
// rather than with one page fault per page as the writes reach it. On a virtual machine a
// page fault can cost more than filling the page; a list of 100,000 entries and the tables
// built over it span thousands of pages. Best effort: where the kernel does not offer it,
// the pages come as the writes reach them.
void PrefaultForWriting(void* data, std::size_t bytes);

// The unused capacity of a vector that is about to be filled.
template <typename T>
void PrefaultCapacity(std::vector<T>& items) {
    PrefaultForWriting(items.data() + items.size(), (items.capacity() - items.size()) * sizeof(T));
}
