/*
 * Finds the readers' module on disk, opens it with the dynamic loader and forwards reads to it.
 * The path is worked out from the program's own file, and the constructor opens it and has
 * ModuleOf check the table its entry function returns. Only a table that passes is kept; otherwise
 * the reason is stored and each later read just sets an error in the fields.
 */
#include "media/readersloader.h"

#include "files/translatable.h"

#include <climits>
#include <dlfcn.h>
#include <unistd.h>

namespace {

// The program's own file with links resolved, as the kernel knows it; empty when /proc
// cannot tell.
std::string ProgramFile() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    // readlink cuts a long path silently and adds no terminating zero, so a result that fills the
    // buffer may be incomplete and is refused.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path) {
        return {};
    }
    return {path, static_cast<std::size_t>(length)};
}

// The dynamic loader's last error, in its words.
std::string LoaderError() {
    // dlerror clears the error as it returns it, so it is called once and its text copied into the
    // string.
    const char* error = dlerror();
    return error == nullptr ? "unknown error of the dynamic loader" : error;
}

const TReadersModule* ModuleOf(void* library, std::string& failure) {
    auto* entry = reinterpret_cast<TReadersModuleEntry>(dlsym(library, ReadersModuleEntryName));
    if (entry == nullptr) {
        failure = LoaderError();
        return nullptr;
    }
    const TReadersModule* module = entry();
    // Version is compared first: if it differs, the fields after it are not looked at, as their
    // layout may differ too.
    if (module->Version != TReadersModule::CurrentVersion ||
        module->FieldsSize != sizeof(TMediaFields) || module->ReadContents == nullptr) {
        failure = "the module is of another build of the program";
        return nullptr;
    }
    return module;
}

} // namespace

TReadersLoader::TReadersLoader(const std::string& path) {
    if (path.empty()) {
        FFailure = "the program's own path is unknown";
        return;
    }
    // RTLD_NOW makes a missing symbol fail here, with a reason to keep, rather than in the middle
    // of a read.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        FFailure = LoaderError();
        return;
    }
    FModule = ModuleOf(library, FFailure);
    if (FModule == nullptr) {
        // On success the handle is deliberately left open, because FModule points into the
        // library.
        dlclose(library);
    }
}

void TReadersLoader::ReadContents(int fileDescriptor, std::int64_t size, TMediaParts parts,
                                  TMediaFields& fields) const {
    if (FModule == nullptr) {
        fields.Error =
            QT_TRANSLATE_NOOP("Notes", "the readers of photos, songs and videos are missing");
        return;
    }
    FModule->ReadContents(fileDescriptor, size, parts, fields);
}

std::string ReadersModulePath() {
    const std::string program = ProgramFile();
    const std::size_t slash = program.rfind('/');
    // An unknown program path has no slash either, and the empty result makes the constructor
    // record its failure.
    if (slash == std::string::npos) {
        return {};
    }
    const std::string folder = program.substr(0, slash + 1);
    const std::string beside = folder + ReadersModuleFileName;
    if (access(beside.c_str(), F_OK) == 0) {
        return beside;
    }
    return folder + QUORVEL_READERS_FROM_PROGRAM + "/" + ReadersModuleFileName;
}

const TReadersLoader& ProgramReaders() {
    // A failed load is kept like a successful one, so later calls do not try again.
    static const TReadersLoader loader(ReadersModulePath());
    return loader;
}
