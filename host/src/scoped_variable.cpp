/*
 * Sets an environment variable for an object's lifetime, then restores the old value or unsets a
 * variable that had none.
 */
#include "kvr/host/scoped_variable.h"

#include <cstdlib>

namespace kvr::host {

ScopedVariable::ScopedVariable(const char* name, const std::string& value) : name_(name) {
    // Copied before setenv, which may invalidate getenv's pointer.
    if (const char* old = std::getenv(name)) saved_ = old;
    ::setenv(name, value.c_str(), 1);
}

ScopedVariable::~ScopedVariable() {
    if (saved_)
        ::setenv(name_, saved_->c_str(), 1);
    else
        ::unsetenv(name_);
}

}  // namespace kvr::host
