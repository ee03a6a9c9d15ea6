// Library start-up and exit, and the boundary every export passes through.
#pragma once

#include <cstdint>
#include <exception>
#include <new>

#include "kvr/frame/created_output.h"
#include "kvrfilter.h"

// Marks an entry that a filter library exports to its host.
#define KVR_EXPORT extern "C" __attribute__((visibility("default")))

namespace kvr {

// The instance the library was started as; set once by InitLibrary.
extern uintptr_t gInstance;

// Called once when the library is loaded; stores the instance, returns 1.
int InitLibrary(uintptr_t instance, uint16_t dataSegment, uint16_t heapSize, const char* commandLine);

// The exit procedure's body: the platform has no data segment to unlock, so
// the unlock always succeeds and its result (1) is returned.
int16_t ExitLibrary(int16_t exitType);

// Runs an export's body. An allocation failure anywhere inside becomes
// STATUS_NO_MEMORY once every owned resource has been released by unwinding.
// Any other exception comes from a checked access (`at()`) that the input's
// values sent out of range, so the input was bad: STATUS_BAD_FORMAT. No
// exception leaves the library. A call that fails removes the output file it
// created by name and did not complete.
template <typename Body>
FilterStatus GuardExport(Body&& body) {
    CreatedOutputScope output;
    FilterStatus status;
    try {
        status = body();
    } catch (const std::bad_alloc&) {
        status = STATUS_NO_MEMORY;
    } catch (const std::exception&) {
        status = STATUS_BAD_FORMAT;
    }
    return output.Finish(status);
}

}  // namespace kvr

// Defines the library's start-up, which runs InitLibrary when the platform
// loads it, and its exported WEP. Every filter library uses it once.
#define KVR_DEFINE_LIBRARY_ENTRIES()                                                        \
    __attribute__((constructor)) static void KvrLibraryStartup() {                          \
        ::kvr::InitLibrary(reinterpret_cast<uintptr_t>(&KvrLibraryStartup), 0, 0, nullptr); \
    }                                                                                       \
    KVR_EXPORT int16_t WEP(int16_t exitType) { return ::kvr::ExitLibrary(exitType); }
