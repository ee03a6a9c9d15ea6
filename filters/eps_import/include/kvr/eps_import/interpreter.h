// The interpreter loop: frames the PostScript section, scans its top-level
// tokens, pushes literals and executes names; procedures are kept as text
// and run from the tokens their text was scanned into (procedure_code.h).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "kvr/drawmodel/model.h"
#include "kvr/eps_import/procedure_code.h"
#include "kvr/eps_import/ps_objects.h"
#include "kvr/frame/paged_file.h"

namespace kvr::ps {

// Runs the PostScript of the open input (the whole file, or the section a
// DOS EPS header names) and hands out the drawing objects it made, in the
// order made. The result is the filter status of the run: 0, 7, 8, 64, a
// progress result, or the mapped interpreter error. Nothing of the run
// stays behind but the objects.
FilterStatus RunPostScript(PagedFile* input, std::unique_ptr<DrawObject>& objects);

// The run itself: frames the section, starts the interpreter and scans the
// section until it ends or a status is set; the interpreter's own status.
// The state stays for inspection until ReleaseInterpreter.
PsStatus InterpretSection(PagedFile* input);

// Executes one name: a definition in the dictionaries, else a built-in
// operator, else a font key; 1021 when none. A name that is already running
// skips the dictionaries, so a redefinition can call the operator it
// redefines and no procedure calls itself without end.
PsStatus ExecuteName(std::string_view name);
// The same for a name a procedure holds, its lookups kept with it.
PsStatus ExecuteName(BoundName& name);

// Executes the text of a procedure, array or string body element by element:
// the text the block holds when the run starts, whatever the run changes.
// The text is scanned into tokens on its first run and the tokens kept with
// it, so that later runs do not scan it again.
PsStatus ExecuteProcedure(const Block& block);
PsStatus ExecuteProcedure(std::string_view text);

// Where the top-level scan is: bytes of the section before it.
uint32_t SourceOffset();

// Reads on in the source from the top-level scan's position: up to maxBytes
// bytes of hexadecimal digits (white space between them skipped), stopping
// before any other character or at the end of the section. 0, or the
// status of a failed read.
PsStatus ReadHexFromSource(size_t maxBytes, std::string& digits);
// Moves the section's reading on past the next occurrence of word (to the
// section's end when there is none); word's first character appears in it
// only once.
PsStatus SkipSourcePast(std::string_view word);

// Builds the start-up state: stacks, userdict, statusdict, errordict,
// the graphics-state defaults.
PsStatus StartInterpreter();

// Releases everything a run holds but its drawing objects; run at the end of
// every run, and harmless when nothing is held.
void ReleaseInterpreter();

}  // namespace kvr::ps
