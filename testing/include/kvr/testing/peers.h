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

}  // namespace kvr::testing
