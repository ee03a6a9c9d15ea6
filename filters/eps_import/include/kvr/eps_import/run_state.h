// The state of one interpreter run besides the stacks and dictionaries:
// the system dictionaries, the name-execution stack, the limits that make
// every program end, the bounding box of the DSC comments and the drawing
// objects made so far. StartRun resets it all at the start of each run.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kvr/drawmodel/model.h"
#include "kvr/eps_import/dictionaries.h"
#include "kvr/eps_import/error_codes.h"
#include "kvr/eps_import/ps_objects.h"

namespace kvr::ps {

// Names running at once (ExecuteName), and procedures running inside one
// another (ExecuteProcedure, exec): one more gives 1004.
constexpr int kNameExecDepth = 250;
constexpr int kProcedureDepth = 250;

// Every executed token and operator counts one operation; a run that would
// go beyond the budget ends with 1022. A build may set a smaller budget.
#ifndef KVR_PS_OPERATION_BUDGET
#define KVR_PS_OPERATION_BUDGET 100000000
#endif
constexpr uint64_t kOperationBudget = KVR_PS_OPERATION_BUDGET;

// The page box of the drawing: the union of the boxes of the objects made.
struct PageBounds {
    bool seen = false;
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;
};

// The bounding box a run starts with.
constexpr float kDefaultBoundingBox[4] = {0.0f, 0.0f, 640.0f, 400.0f};

struct RunState {
    DictHandle userdict = 0;
    DictHandle errordict = 0;
    DictHandle statusdict = 0;  // 0 until built
    DictHandle systemdict = 0;  // 0 until first used
    Block saveName;             // "saveVMid", the value of every save object
    // A definition was made while userdict was the only dictionary on the
    // dictionary stack (bind resolves aliases only after one).
    bool definedAtUserLevel = false;
    bool currentFile = false;  // currentfile was run

    std::array<std::string, kNameExecDepth> nameExec;  // the names being executed, outermost first
    std::array<size_t, kNameExecDepth> nameHashes;     // the hash of each, compared first
    int namesRunning = 0;
    int procedureDepth = 0;
    uint64_t operations = 0;

    // %%BoundingBox: left, bottom, right, top, as the last comment (or the
    // fallback of one without numbers) gave it.
    float boundingBox[4] = {0.0f, 0.0f, 640.0f, 400.0f};
    // The file's own box: the first comment that gave four numbers, at the
    // start or, after "(atend)", in the trailer. The drawing's size.
    bool fileBoxSeen = false;
    float fileBox[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // Model units per point, and the metafile's units per inch that it
    // makes (72 times the scale, a whole number). A box comment sets them
    // until the first point is drawn; from then on the scale is fixed.
    float drawingScale = 1.0f;
    uint16_t unitsPerInch = 72;
    bool scaleFixed = false;

    // The last name that was found nowhere (or whose operator is not
    // built), for telling where a program stopped.
    std::string undefinedName;

    PageBounds page;
    std::unique_ptr<DrawObject> objects;  // the drawing objects, in the order made
    size_t drawingCharged = 0;            // what ChargeDrawing took from the budget
    DrawObject* lastObject = nullptr;
};

extern RunState gRun;

// Counts one operation: 0, or 1022 once the budget is spent. Inline, as
// every token counts.
inline PsStatus CountOperation() { return ++gRun.operations > kOperationBudget ? PS_ERR_LIMIT : 0; }
// Counts the work of an operator whose cost grows with its operands (the
// elements it walks, the bytes it copies), as operations.
PsStatus CountWork(size_t units);

// Charges what the drawing holds to the run's memory budget until the run
// ends (std::bad_alloc beyond it): every object, its points and its text
// leave the run with the drawing, so that no program makes more of them
// than the run may hold.
void ChargeDrawing(size_t bytes);
// A new drawing object, charged.
std::unique_ptr<DrawObject> NewDrawObject(uint8_t kind);
// What a linked object holds of the budget: itself and its points (a
// Label's text stays charged until the run ends).
size_t ObjectCharge(const DrawObject& object);
// Gives back what an object and its members held, as they are freed or
// merged into another: the budget bounds what the drawing holds, not what
// the run ever made.
void RefundObject(const DrawObject& object);
// Gives back what the drawing was charged, when the run ends.
void RefundDrawing();

// Widens the page box by an object's box.
void ExtendPageBounds(const DrawObject& object);

}  // namespace kvr::ps
