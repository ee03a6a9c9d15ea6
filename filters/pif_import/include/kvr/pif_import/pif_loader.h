// The load stage of the PIF import: frames the bare stream of GOCA orders
// of a Picture Interchange Format file and interprets them into the import
// drawing model, through the order handlers of the OS/2 metafile import
// (kvr_goca) where the two formats agree and handlers of its own where they
// differ.
#pragma once

#include <cstdint>
#include <vector>

#include "kvr/drawmodel/model.h"
#include "kvr/frame/paged_file.h"
#include "kvr/frame/progress.h"
#include "kvr/goca/goca_state.h"
#include "kvr/goca/handler_table.h"
#include "kvrfilter.h"

namespace kvr::pif {

// The framing's state, reset at the start of every load.
struct PifReaderState {
    FilterOptions* options = nullptr;
    PagedFile* input = nullptr;
    uint32_t fileLength = 0;
    uint32_t bytesRemaining = 0;  // input bytes the framing has not consumed
    // One top-level order's operands, or one segment body. Reused for every
    // order; it only grows.
    std::vector<uint8_t> orderBuffer;
    bool insideSegment = false;  // while a segment body runs
};

extern PifReaderState gPifReader;
// The last value reported to the progress callback; kept from one
// conversion to the next.
extern ProgressStep gPifProgress;

// An open area: the Closed_path object, the objects made since its current
// figure began, and the figure that receives them (the area itself until a
// second figure starts).
struct PifArea {
    DrawObject* area = nullptr;
    uint32_t count = 0;
    DrawObject* openFigure = nullptr;
    uint16_t figureCount = 0;
    bool figureBoxPending = false;  // the open figure has no object yet
};

// How new objects are linked: areas hang what is drawn inside them below
// themselves, figure by figure.
struct PifObjectLinks {
    // The next object becomes the first child of the current object.
    bool childPending = false;
    std::vector<PifArea> areaStack;  // innermost last
};

extern PifObjectLinks gPifLinks;

// What the PIF keeps of the drawing attributes beyond the shared GOCA state
// (which holds the current colour as lineColor, the area colour as
// patternColor, the fill style, the line style and the line width).
struct PifAttributes {
    uint8_t mixMode = 0;  // from the background mix orders: 2 overpaints
};

extern PifAttributes gPifAttributes;

// The object builders, box finishing and integer current position.
extern const GocaVariant gPifGocaVariant;

// The 122 orders of the PIF, then the terminating row.
extern const HandlerEntry gGocaOrderTable[123];

// The body of KVRLOADPIF's load stage. *model receives the model built:
// null when the input could not be opened.
FilterStatus LoadPifModel(const char* input, DrawModel** model, FilterOptions* options);
// Resets the reader and drawing state and reads the stream; the objects
// made stay in gGoca.firstObject.
FilterStatus RunPifLoader(PagedFile* input);
FilterStatus ReadPifOrderStream();

// The innermost open area, or null.
PifArea* InnermostArea();
// Colours that orders set go to the area colour while an area is open.
void SetDrawingColor(uint32_t color);
// Starts a new figure in the innermost area (which holds objects already).
FilterStatus StartFigure();

// Handlers of the PIF's own orders and of those it reads otherwise than
// the OS/2 metafile import.
FilterStatus Nop();
FilterStatus CallSegm();
FilterStatus PSC();
FilterStatus NoOperands();  // EndOfFile, end of symbol inside a body

FilterStatus PSPatSym();
FilterStatus SetPatPos();
FilterStatus SetColor();          // also PSColor
FilterStatus SetIndexedColor();   // also PSIndexedColor
FilterStatus SetExtendedCol();    // also PSExtendedColor
FilterStatus SetLineType();       // also PSLineType
FilterStatus SetFracLWid();       // also PSFracLWidth
FilterStatus SetBkgnMix();        // also PSBkgnMix
FilterStatus SetCharDirection();  // also PSCharDirection

FilterStatus BeginArea();
FilterStatus EndArea();

FilterStatus LineAtCP();
FilterStatus Line();
FilterStatus RelativeLineAtCP();
FilterStatus RelativeLAtGivenPos();
FilterStatus BezierCurveAtCP();
FilterStatus BezierCurve();
FilterStatus FilletAtCP();
FilterStatus Fillet();
FilterStatus BoxAtCP();
FilterStatus Box();

FilterStatus CharStrAtCP();
FilterStatus CharStrMoveAtCP();
FilterStatus CharString();
FilterStatus CharStrMove();

FilterStatus BeginImage();
FilterStatus BeginImageAtCP();

FilterStatus FullArc();
FilterStatus PartialArc();
FilterStatus PartArcAtCP();

}  // namespace kvr::pif
