#include "kvr/host/interrupt_cleanup.h"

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

extern "C" void RemoveRegisteredAndExit(int signal) {
    for (std::atomic<char*>& slot : gRegistered) {
        if (char* path = slot.load()) ::unlink(path);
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

}  // namespace kvr::host
