// Corrupt photos, songs and videos read through the media readers. The bytes are written
// to an anonymous in-memory file, which the readers open as they open any file. Beyond
// what the sanitizers catch: a read never throws, and the cache's packed form gives back
// exactly what was read.
#include "files/filedescriptor.h"
#include "media/mediafile.h"
#include "media/packedfields.h"

#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const TFileDescriptor file(memfd_create("media", MFD_CLOEXEC));
    Check(file.Get() >= 0);
    Check(write(file.Get(), bytes, size) == static_cast<ssize_t>(size));
    const TMediaFields fields = ReadOpenedMediaFile(file.Get(), TMediaParts::All);
    TTextArena arena;
    Check(TPackedFields(fields, TMediaParts::All, arena).Unpack() == fields);
    return 0;
}
