// Real readers as test oracles: each check runs a peer program on a copy of
// a file in a scratch folder and tells whether the peer read it cleanly.
#pragma once

#include <string>

namespace kvr::testing {

struct PeerCheck {
    bool ok = false;
    std::string messages;  // what the peer printed, and why the check failed
    std::string output;    // what the peer made of the file (SVG text for wmf2svg)
};

// Reads a Windows metafile with libwmf's wmf2svg. wmf2svg exits 0 after some
// errors, so the check also fails when it prints "ERROR" or writes no SVG.
PeerCheck WmfReaderCheck(const std::string& path);

// A metafile that draws nothing. libwmf sizes a picture by what it draws, so
// once its player has read every record up to EOF its devices refuse the
// picture for an empty bounding box. The check passes when that refusal is
// wmf2svg's one error; an error of the player (a record it cannot read, no
// EOF, a header it does not take) fails it.
PeerCheck WmfEmptyPictureCheck(const std::string& path);

}  // namespace kvr::testing
