// The DOS EPS form of the export's files: a 30-byte header of little-endian
// fields before the PostScript section, and behind it a TIFF preview copied
// from the file the host names in the options' auxPath.
//
//   0  4  C5 D0 D3 C6
//   4  4  offset of the PostScript section (30)
//   8  4  its length
//  12  8  offset and length of a metafile preview (0, 0: none)
//  20  4  offset of the TIFF preview
//  24  4  its length
//  28  2  checksum, 0xFFFF: none
#pragma once

#include <cstdint>
#include <string>

#include "kvrfilter.h"

namespace kvr::eps_export {

constexpr uint32_t DOS_EPS_HEADER_SIZE = 30;
constexpr uint32_t DOS_EPS_SIGNATURE = 0xC6D3D0C5;  // the bytes C5 D0 D3 C6

// Whether the options ask for a preview: OPT_PREVIEW with an auxPath.
bool PreviewRequested(const FilterOptions* options);
// The preview file's name: auxPath up to its first zero byte, never past its
// 80 bytes.
std::string PreviewName(const FilterOptions& options);

// The header with the PostScript offset and the checksum; the other fields
// 0 until AppendTiffPreview patches them.
FilterStatus WriteDosEpsHeader();
// At the end of the PostScript section: patches its length and the TIFF
// offset and length, then copies the TIFF file behind it. 64 without a
// transfer buffer; 11 or 15 for failed seeks; 18 when the file cannot be
// opened; 12 when it ends before its length; 13 for a failed write.
FilterStatus AppendTiffPreview(const FilterOptions& options);

}  // namespace kvr::eps_export
