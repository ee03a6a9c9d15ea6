#include "kvr/host/interrupt_cleanup.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace kvr::host {

namespace {

constexpr int kSlots = 4;
constexpr int kFolderSlots = 2;
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Each slot holds a name allocated outside the handler, or NULL.
std::atomic<char*> gRegistered[kSlots];
static_assert(std::atomic<char*>::is_always_lock_free, "the handler reads the slots");

std::atomic<char*> gFolders[kFolderSlots];

// Removes the files of the folder and the folder, with system calls only
// (readdir may allocate): the entries are listed by getdents64 into a
// buffer of the handler's own.
void EmptyAndRemoveFolder(const char* folder) {
    const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    alignas(8) static char entries[8192];
    // Removing entries while the folder is listed may hide others from the
    // listing: it is listed again until a pass removes nothing.
    for (int pass = 0; pass < 8; ++pass) {
        bool removed = false;
        ::lseek(fd, 0, SEEK_SET);
        for (;;) {
            const long read = ::syscall(SYS_getdents64, fd, entries, sizeof entries);
            if (read <= 0) break;
            for (long at = 0; at + 19 < read;) {
                // linux_dirent64: inode (8), offset (8), record length (2), type (1), name.
                unsigned short length = 0;
                std::memcpy(&length, entries + at + 16, sizeof length);
                const char* name = entries + at + 19;
                if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0 && ::unlinkat(fd, name, 0) == 0)
                    removed = true;
                if (length == 0) break;
                at += length;
            }
        }
        if (!removed) break;
    }
    ::close(fd);
    ::rmdir(folder);
}

extern "C" void RemoveRegisteredAndExit(int signal) {
    for (std::atomic<char*>& slot : gRegistered) {
        if (char* path = slot.load()) ::unlink(path);
    }
    for (std::atomic<char*>& slot : gFolders) {
        if (char* folder = slot.load()) EmptyAndRemoveFolder(folder);
    }
    ::_exit(128 + signal);
}

}  // namespace

void InstallInterruptCleanup() {
    struct sigaction action {};
    action.sa_handler = RemoveRegisteredAndExit;
    sigemptyset(&action.sa_mask);
    // One handler at a time: a second signal waits until the first exits.
    for (int signal : kSignals) sigaddset(&action.sa_mask, signal);
    for (int signal : kSignals) {
        struct sigaction previous {};
        if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
        sigaction(signal, &action, nullptr);
    }
}

namespace {

// A copy of path in the first free slot; its index, or -1 when none is free.
template <size_t N>
int Register(std::atomic<char*> (&slots)[N], const std::string& path) {
    char* copy = ::strdup(path.c_str());
    if (!copy) return -1;
    for (size_t slot = 0; slot < N; ++slot) {
        char* expected = nullptr;
        if (slots[slot].compare_exchange_strong(expected, copy)) return static_cast<int>(slot);
    }
    std::free(copy);
    return -1;
}

template <size_t N>
void Unregister(std::atomic<char*> (&slots)[N], int slot) {
    // Taken out of the slot before it is freed, so the handler never sees
    // a released name.
    if (slot >= 0) std::free(slots[slot].exchange(nullptr));
}

}  // namespace

InterruptCleanupEntry::InterruptCleanupEntry(const std::string& path) : slot_(Register(gRegistered, path)) {}

InterruptCleanupEntry::~InterruptCleanupEntry() { Unregister(gRegistered, slot_); }

InterruptCleanupFolder::InterruptCleanupFolder(const std::string& path) : slot_(Register(gFolders, path)) {}

InterruptCleanupFolder::~InterruptCleanupFolder() { Unregister(gFolders, slot_); }

}  // namespace kvr::host
