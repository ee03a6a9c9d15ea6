// Filter libraries loaded into the process with dlopen, and calls of their
// recognition entries.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "kvr/host/catalog.h"
#include "kvrfilter.h"

namespace kvr::host {

// KVRIMPORTFILTER and KVREXPORTFILTER share one signature.
using FilterEntry = FilterStatus (*)(const char* input, const char* output, FilterOptions* options);

// The exported name of a direction's conversion entry.
const char* ConversionEntryName(FilterDirection direction);

// One loaded library; unloaded when the object goes. Every path names its own
// instance: two copies of a library file load as two libraries with separate
// globals.
class FilterLibrary {
public:
    // NULL with error set (the loader's words) when the library cannot be loaded.
    static std::unique_ptr<FilterLibrary> Open(const std::string& path, std::string& error);
    ~FilterLibrary();
    FilterLibrary(const FilterLibrary&) = delete;
    FilterLibrary& operator=(const FilterLibrary&) = delete;

    const std::string& path() const { return path_; }
    // The exported function of that name, or NULL.
    void* Symbol(const char* name) const;
    // KVRIMPORTFILTER or KVREXPORTFILTER; NULL when the library lacks it.
    FilterEntry ConversionEntry(FilterDirection direction) const;
    // Asks KVRISMYFILE, called in the given form, about a file; false when
    // the library has no such entry.
    bool Recognizes(RecognitionForm form, const char* file) const;

private:
    FilterLibrary(std::string path, void* handle) : path_(std::move(path)), handle_(handle) {}

    std::string path_;
    void* handle_;
};

// The libraries of one run, each loaded once on first use, so that the
// library asked to recognise a file is the one that converts it.
class LibraryCache {
public:
    // NULL with error set ("cannot load a filter: " and the loader's words)
    // when the library cannot be loaded.
    FilterLibrary* Load(const std::string& path, std::string& error);
    // The library's conversion entry of that direction; NULL with error set
    // when the library cannot be loaded or lacks the entry.
    FilterEntry ConversionEntry(const std::string& path, FilterDirection direction, std::string& error);

private:
    std::map<std::string, std::unique_ptr<FilterLibrary>> libraries_;
};

}  // namespace kvr::host
