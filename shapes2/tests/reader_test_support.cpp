/*
 * Loads metafiles for tests, by path or from bytes, into a shape list or a draw model, and returns
 * the status beside the result. The byte loaders write the input into the caller's scratch folder
 * and then call the path loaders, so both routes run the same reader. Object lists are rebuilt
 * from the next links at each call and hold raw pointers that live no longer than the loaded list.
 */
#include "reader_test_support.h"

#include "kvr/metafile/record_functions.h"

namespace kvr::testing {

std::vector<const ShapeObject*> ShapeLoad::objects() const {
    std::vector<const ShapeObject*> list;
    for (const ShapeObject* o = first.get(); o; o = o->next.get()) list.push_back(o);
    return list;
}

std::vector<int> ShapeLoad::kinds() const {
    std::vector<int> kinds;
    for (const ShapeObject* o : objects()) kinds.push_back(o->kind);
    return kinds;
}

ShapeLoad LoadShapeFile(const std::string& path, FilterOptions* options, const shapes2::ReaderPolicy& policy) {
    ShapeLoad load;
    load.status = shapes2::LoadShapeList(path.c_str(), load.first, options, policy);
    return load;
}

ShapeLoad LoadShapeBytes(const ScratchDir& dir, const std::vector<uint8_t>& bytes, FilterOptions* options,
                         const shapes2::ReaderPolicy& policy) {
    // The name is fixed, so two loads in one folder share a path.
    const std::string path = dir.File("input.wmf");
    WriteFileBytes(path, bytes);
    return LoadShapeFile(path, options, policy);
}

std::vector<const DrawObject*> DrawModelLoad::objects() const {
    std::vector<const DrawObject*> list;
    for (const DrawObject* o = first(); o; o = o->next.get()) list.push_back(o);
    return list;
}

DrawModelLoad LoadDrawModelFile(const std::string& path, FilterOptions* options) {
    DrawModelLoad load;
    load.status = shapes2::LoadMetafileIntoDrawModel(path.c_str(), load.model, options);
    return load;
}

DrawModelLoad LoadDrawModelBytes(const ScratchDir& dir, const std::vector<uint8_t>& bytes, FilterOptions* options) {
    const std::string path = dir.File("input.wmf");
    WriteFileBytes(path, bytes);
    return LoadDrawModelFile(path, options);
}

}  // namespace kvr::testing
