/*
 * Opens filter libraries with dlopen and looks up the entries they export. LibraryCache keeps one
 * open FilterLibrary per path and owns it; the destructor closes the handle, so library pointers
 * and entries taken from the cache must not be used after it is gone.
 */
#include "kvr/host/filter_library.h"

#include <dlfcn.h>

#include <type_traits>

namespace kvr::host {

// ConversionEntry casts the symbol of either direction to this one type, so the two must be
// identical.
static_assert(std::is_same_v<FilterEntry, KvrImportFilterProc> && std::is_same_v<FilterEntry, KvrExportFilterProc>);

const char* ConversionEntryName(FilterDirection direction) {
    return direction == FilterDirection::Import ? "KVRIMPORTFILTER" : "KVREXPORTFILTER";
}

std::unique_ptr<FilterLibrary> FilterLibrary::Open(const std::string& path, std::string& error) {
    // RTLD_LOCAL keeps each filter's symbols to itself. A name without a
    // slash would make the loader search the system's folders instead.
    std::string name = path.find('/') == std::string::npos ? "./" + path : path;
    // RTLD_NOW binds all symbols at once: an unresolved function fails here, not in the middle of
    // a conversion.
    void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        error = reason ? reason : path;
        return nullptr;
    }
    return std::unique_ptr<FilterLibrary>(new FilterLibrary(path, handle));
}

FilterLibrary::~FilterLibrary() { dlclose(handle_); }

void* FilterLibrary::Symbol(const char* name) const { return dlsym(handle_, name); }

FilterEntry FilterLibrary::ConversionEntry(FilterDirection direction) const {
    return reinterpret_cast<FilterEntry>(Symbol(ConversionEntryName(direction)));
}

// The export has the same name in each form, so the form must match the library's real signature.
// A library without it claims no file.
bool FilterLibrary::Recognizes(RecognitionForm form, const char* file) const {
    void* entry = Symbol("KVRISMYFILE");
    if (!entry) return false;
    switch (form) {
        case RecognitionForm::Block512: return reinterpret_cast<KvrIsMyFile512Proc>(entry)(KvrBlock512{}, file) != 0;
        case RecognitionForm::Block256: return reinterpret_cast<KvrIsMyFile256Proc>(entry)(KvrBlock256{}, file) != 0;
        case RecognitionForm::NameOnly: break;
    }
    return reinterpret_cast<KvrIsMyFileProc>(entry)(file) != 0;
}

FilterLibrary* LibraryCache::Load(const std::string& path, std::string& error) {
    auto found = libraries_.find(path);
    if (found != libraries_.end()) return found->second.get();
    std::string reason;
    std::unique_ptr<FilterLibrary> library = FilterLibrary::Open(path, reason);
    if (!library) {
        error = "cannot load a filter: " + reason;
        return nullptr;
    }
    // Only successes are stored; a path that failed is tried, and reported, again at the next
    // call.
    return libraries_.emplace(path, std::move(library)).first->second.get();
}

FilterEntry LibraryCache::ConversionEntry(const std::string& path, FilterDirection direction, std::string& error) {
    FilterLibrary* library = Load(path, error);
    if (!library) return nullptr;
    FilterEntry entry = library->ConversionEntry(direction);
    if (!entry) error = path + " does not export " + ConversionEntryName(direction);
    return entry;
}

}  // namespace kvr::host
