#include "kvr/testing/filter_library.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "kvr/testing/fixtures.h"

namespace kvr::testing {

namespace {
// What a failed conversion call returns when there was nothing to call.
constexpr FilterStatus kNoEntry = 0xFFFF;
}  // namespace

std::string FilterLibrary::Path(const std::string& name) { return LibDir() + "/" + name + ".so"; }

FilterLibrary::FilterLibrary(const std::string& name) : name_(name) {
    handle_ = dlopen(Path(name).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) ADD_FAILURE() << "cannot load " << Path(name) << ": " << dlerror();
}

FilterLibrary::~FilterLibrary() {
    if (handle_) dlclose(handle_);
}

void* FilterLibrary::Symbol(const char* symbol) const { return handle_ ? dlsym(handle_, symbol) : nullptr; }

void* FilterLibrary::RequiredSymbol(const char* symbol) const {
    void* found = Symbol(symbol);
    if (!found && handle_) ADD_FAILURE() << name_ << " does not export " << symbol;
    return found;
}

FilterStatus FilterLibrary::Convert(const std::string& input, const std::string& output, FilterOptions* options) const {
    void* entry = Symbol("KVREXPORTFILTER");
    if (!entry) entry = Symbol("KVRIMPORTFILTER");
    if (!entry) {
        if (handle_) ADD_FAILURE() << name_ << " has no conversion entry";
        return kNoEntry;
    }
    return reinterpret_cast<KvrExportFilterProc>(entry)(input.c_str(), output.c_str(), options);
}

bool ConvertWithACopyInside(const std::string& name, const std::string& input, const std::string& folder,
                            const std::string& extension) {
    const std::string copy = folder + "/" + name + "_copy.so";
    std::filesystem::copy_file(FilterLibrary::Path(name), copy, std::filesystem::copy_options::overwrite_existing);
    FilterLibrary first(name);
    if (!first.loaded()) return false;
    if (first.Convert(input, folder + "/alone" + extension) != STATUS_OK) {
        ADD_FAILURE() << name << " cannot convert " << input;
        return false;
    }
    void* handle = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        ADD_FAILURE() << dlerror();
        return false;
    }
    static KvrExportFilterProc gInner;
    static std::string gInnerInput, gInnerOutput;
    gInner = reinterpret_cast<KvrExportFilterProc>(dlsym(handle, "KVREXPORTFILTER"));
    gInnerInput = input;
    gInnerOutput = folder + "/inner" + extension;
    FilterOptions options{};
    options.progressEnd = 100;
    options.progressProc = [](uint16_t value) -> int16_t {
        if (value > 50 && gInner) {
            KvrExportFilterProc inner = gInner;
            gInner = nullptr;
            return static_cast<int16_t>(inner(gInnerInput.c_str(), gInnerOutput.c_str(), nullptr));
        }
        return 0;
    };
    const FilterStatus status = first.Convert(input, folder + "/outer" + extension, &options);
    const bool ran = gInner == nullptr;
    gInner = nullptr;
    dlclose(handle);
    if (status != STATUS_OK || !ran) ADD_FAILURE() << "the conversion inside another did not run: status " << status;
    return status == STATUS_OK && ran;
}

}  // namespace kvr::testing
