/*
 * Binds the shared file and byte loading helpers to LoadWmf and LoadResult, so metafile tests get
 * one typed result from either source.
 */
#include "reader_test_support.h"

namespace kvr::testing {

LoadResult LoadMetafileFile(const std::string& path, FilterOptions* options) {
    return LoadFile<LoadResult>(LoadWmf, path, options);
}

LoadResult LoadMetafileBytes(const ScratchDir& dir, const std::vector<uint8_t>& bytes, FilterOptions* options) {
    return LoadBytes<LoadResult>(LoadWmf, dir, "input.wmf", bytes, options);
}

}  // namespace kvr::testing
