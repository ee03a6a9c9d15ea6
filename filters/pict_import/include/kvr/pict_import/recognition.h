// Where a PICT picture starts in its file: the recognition test, and the
// probe that places the reader at the picture's header.
#pragma once

#include <cstdint>

#include "kvr/frame/paged_file.h"
#include "kvrfilter.h"

namespace kvr::pict_import {

// The recognition test on the first 1024 bytes of an open stream: a
// version 1 picture (Version 1 after the header, a frame with left < right
// and top < bottom) or a version 2 picture (00 11 02 FF after the header)
// at base or at base + 128, behind a MacBinary prefix. base is 0 with
// OPT_NO_MAC_HEADER, else 512; without the flag, where neither place holds
// a picture, a picture that starts the file without the header (a
// non-empty frame and the version opcode at 10: 11 01, or 00 11 02 FF and
// the header opcode 0C 00) is taken at 0. Gives the offset the picture was
// found at.
bool FindPicture(PagedFile* stream, bool noMacHeader, uint32_t& pictureStart);
int16_t IsPictFile(PagedFile* stream, bool noMacHeader);

// KVRISMYFILE: a file of at least 20 bytes that passes the test, with the
// 512-byte header or without it.
int16_t IsPictFileNamed(const char* name);

// Places the stream at the picture and reads its header into gPict.picFrame:
// 0, STATUS_READ or STATUS_BAD_FORMAT. With noMacHeader, or when
// recognition found the picture without the header (before 512), the
// picture starts at pictureStart; otherwise the probe looks behind the
// 512-byte header and behind a MacBinary prefix.
FilterStatus ReadPictHeader(bool noMacHeader, uint32_t pictureStart);

}  // namespace kvr::pict_import
