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
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Each slot holds a name allocated outside the handler, or NULL.
std::atomic<char*> gRegistered[kSlots];
static_assert(std::atomic<char*>::is_always_lock_free, "the handler reads the slots");

std::atomic<char*> gFolder;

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
    if (char* folder = gFolder.load()) EmptyAndRemoveFolder(folder);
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

InterruptCleanupEntry::InterruptCleanupEntry(const std::string& path) {
    char* copy = ::strdup(path.c_str());
    if (!copy) return;
    for (int slot = 0; slot < kSlots; ++slot) {
        char* expected = nullptr;
        if (gRegistered[slot].compare_exchange_strong(expected, copy)) {
            slot_ = slot;
            return;
        }
    }
    std::free(copy);
}

InterruptCleanupEntry::~InterruptCleanupEntry() {
    if (slot_ < 0) return;
    // Taken out of the slot before it is freed, so the handler never sees
    // a released name.
    std::free(gRegistered[slot_].exchange(nullptr));
}

InterruptCleanupFolder::InterruptCleanupFolder(const std::string& path) {
    char* copy = ::strdup(path.c_str());
    if (!copy) return;
    char* expected = nullptr;
    registered_ = gFolder.compare_exchange_strong(expected, copy);
    if (!registered_) std::free(copy);
}

InterruptCleanupFolder::~InterruptCleanupFolder() {
    if (registered_) std::free(gFolder.exchange(nullptr));
}

}  // namespace kvr::host
