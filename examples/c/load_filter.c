/* load_filter.c: converts a file with a KVR import filter loaded at run time.
 *
 *   cc -I<prefix>/include load_filter.c -ldl
 *   ./a.out <prefix>/lib/kvr/KVRIMET.so plan.met plan.wmf
 */
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

#include <kvrfilter.h>

/* Called with values from progressStart to progressEnd; nonzero stops. */
static int16_t show_progress(uint16_t value) {
    fprintf(stderr, "\r%3u%%", (unsigned)value);
    return 0;
}

int main(int argc, char** argv) {
    /* An empty name would be taken for a name descriptor (kvrfilter.h). */
    if (argc != 4 || !argv[2][0] || !argv[3][0]) {
        fprintf(stderr, "usage: %s FILTER.so INPUT OUTPUT\n", argv[0]);
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        fprintf(stderr, "%s\n", dlerror());
        return 1;
    }
    KvrImportFilterProc convert;
    /* ISO C has no cast from void * to a function pointer; POSIX stores
     * dlsym's result this way. */
    *(void**)&convert = dlsym(library, "KVRIMPORTFILTER");
    if (!convert) {
        fprintf(stderr, "%s: no KVRIMPORTFILTER entry\n", argv[1]);
        dlclose(library);
        return 1;
    }

    FilterOptions options;
    memset(&options, 0, sizeof options); /* every field left unset is 0 */
    options.progressProc = show_progress;
    options.progressStart = 0;
    options.progressEnd = 100;
    options.switches = "-P"; /* write a placeable header */

    FilterStatus status = convert(argv[2], argv[3], &options);
    fprintf(stderr, "\n");
    printf("status %u\n", (unsigned)status);
    dlclose(library);
    return status == STATUS_OK ? 0 : 1;
}
