#include "kvr/frame/created_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace kvr {

namespace {

struct CreatedOutput {
    std::string path;  // empty: no output created by name in this call
    dev_t device = 0;  // the file opened, so that only that one is removed
    ino_t inode = 0;
    bool closedWhole = false;
    bool complete = false;
    int scopeDepth = 0;
};

CreatedOutput gCreatedOutput;

void Forget() {
    gCreatedOutput.path.clear();
    gCreatedOutput.closedWhole = false;
    gCreatedOutput.complete = false;
}

// Only a regular file is removed, and only the one that was opened: a name
// such as /dev/full takes the open too, and the name may have been replaced
// meanwhile.
bool NamesTheOpenedFile(const CreatedOutput& created) {
    struct stat info;
    return ::stat(created.path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_dev == created.device &&
           info.st_ino == created.inode;
}

void RemoveIncompleteOutput() {
    const CreatedOutput& created = gCreatedOutput;
    if (!created.path.empty() && !created.complete && NamesTheOpenedFile(created)) ::unlink(created.path.c_str());
    Forget();
}

}  // namespace

void RememberCreatedOutput(const char* path) {
    Forget();
    struct stat info;
    if (::stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return;
    gCreatedOutput.path = path;
    gCreatedOutput.device = info.st_dev;
    gCreatedOutput.inode = info.st_ino;
}

void NoteCreatedOutputClosed(bool whole) { gCreatedOutput.closedWhole = whole; }

void NoteFinalProgressReport() {
    if (!gCreatedOutput.path.empty() && gCreatedOutput.closedWhole) gCreatedOutput.complete = true;
}

CreatedOutputScope::CreatedOutputScope() : outermost_(gCreatedOutput.scopeDepth++ == 0) {
    if (outermost_) Forget();
}

CreatedOutputScope::~CreatedOutputScope() {
    --gCreatedOutput.scopeDepth;
    // Unwinding past Finish is a failure too.
    if (outermost_ && !finished_) RemoveIncompleteOutput();
}

FilterStatus CreatedOutputScope::Finish(FilterStatus status) {
    finished_ = true;
    if (!outermost_) return status;
    if (status != STATUS_OK) {
        RemoveIncompleteOutput();
    } else {
        Forget();
    }
    return status;
}

}  // namespace kvr
