// An environment variable set for a while: the host steers the filters
// through a few variables (TMPDIR for their temporary files, the name the
// output file will have), set around a conversion and given back their
// earlier value after it.
#pragma once

#include <optional>
#include <string>

namespace kvr::host {

class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value);
    ~ScopedVariable();
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> saved_;
};

// The variable in which the host tells a filter the name OUTPUT will have
// once the temporary file the filter writes is renamed over it (the EPS
// export's %%Title).
inline constexpr const char* kOutputNameVariable = "KVR_OUTPUT_NAME";

}  // namespace kvr::host
