// Temporary files that go when kvrconv is interrupted. SIGINT, SIGTERM and
// SIGHUP remove every file registered at that moment and end the process
// with 128 + the signal's number, as shells expect. The handler only unlinks
// names prepared beforehand, empties a registered folder with system calls,
// and calls _exit: each is async-signal-safe.
#pragma once

#include <string>

namespace kvr::host {

// Installs the handlers; a signal that the process was started ignoring
// (nohup, a background job without job control) stays ignored.
void InstallInterruptCleanup();

// Keeps a path registered while the object lives. Slots are few: a
// conversion holds at most its output's temporary file and a chain's
// temporary metafile. When none is free the path is not registered.
class InterruptCleanupEntry {
public:
    explicit InterruptCleanupEntry(const std::string& path);
    ~InterruptCleanupEntry();
    InterruptCleanupEntry(const InterruptCleanupEntry&) = delete;
    InterruptCleanupEntry& operator=(const InterruptCleanupEntry&) = delete;

private:
    int slot_ = -1;
};

// Keeps a folder registered while the object lives: a signal removes the
// files in it, then the folder (the filters' temporary files, whose names
// the host does not know). Two folders at a time, the conversion's own in
// TMPDIR and its folder in --aux-path; a third is not registered.
class InterruptCleanupFolder {
public:
    explicit InterruptCleanupFolder(const std::string& path);
    ~InterruptCleanupFolder();
    InterruptCleanupFolder(const InterruptCleanupFolder&) = delete;
    InterruptCleanupFolder& operator=(const InterruptCleanupFolder&) = delete;

private:
    int slot_ = -1;
};

}  // namespace kvr::host
