#include "kvr/frame/options.h"

namespace kvr {

FilterOptions* gOptions = nullptr;

FilterStatus ParseFilterSwitches(FilterOptions* options, uint32_t noHeaderFlag) {
    if (!options || !options->switches || !options->switches[0]) return STATUS_OK;
    const char* p = options->switches;
    while (*p == ' ') ++p;
    for (; *p; ++p) {
        if (*p != '-' && *p != '/') continue;
        char option = p[1];
        if (option == '\0') break;
        switch (option) {
            case 'P':
            case 'p': options->flags |= OPT_PLACEABLE_HEADER; break;
            case 'W':
            case 'w': options->flags |= noHeaderFlag; break;
            case 'V':
            case 'v':
                if (options->progressStart == 0 && options->progressEnd == 0) options->progressEnd = 100;
                break;
            default:  // 'H' and every other letter are accepted and do nothing
                break;
        }
        ++p;  // only the one character after the introducer is an option
    }
    return STATUS_OK;
}

}  // namespace kvr
