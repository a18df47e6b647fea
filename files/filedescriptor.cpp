/*
 * Moving and closing both go through Release, which leaves -1 behind, so that the destructor never
 * closes a descriptor given up.
 */
#include "files/filedescriptor.h"

#include <unistd.h>

TFileDescriptor::TFileDescriptor(TFileDescriptor&& other) noexcept : FDescriptor(other.Release()) {}

TFileDescriptor::~TFileDescriptor() {
    if (FDescriptor >= 0) {
        close(FDescriptor);
    }
}

bool TFileDescriptor::Close() {
    return close(Release()) == 0;
}

int TFileDescriptor::Release() {
    const int descriptor = FDescriptor;
    FDescriptor = -1;
    return descriptor;
}
