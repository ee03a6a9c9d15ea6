// The operators that make, combine and apply transformation matrices.
#include <cmath>

#include "kvr/eps_import/error_codes.h"
#include "kvr/eps_import/graphics_operators.h"
#include "kvr/eps_import/graphics_state.h"
#include "kvr/eps_import/matrices.h"
#include "kvr/eps_import/operand_stack.h"
#include "kvr/eps_import/real_text.h"
#include "kvr/metafile/numeric.h"

namespace kvr::ps {

namespace {

Matrix CurrentMatrix() {
    const float* m = gState().ctm;
    return {m[0], m[1], m[2], m[3], m[4], m[5]};
}

// A new current matrix leaves the current point where it stands on the
// page (PostScript holds it in device space): its user coordinates become
// those of that point under the new matrix, so that "x y moveto gsave 1 -1
// scale (text) show grestore" shows at x y. Without a current point, or
// under a singular matrix, the device point is the new origin.
void SetCurrentMatrix(const Matrix& m) {
    GraphicsState& gs = gState();
    const Matrix old = CurrentMatrix();
    std::copy(m.begin(), m.end(), gs.ctm);
    Matrix inverse{};
    if (gs.currentX != kNoCurrentPoint && gs.currentY != kNoCurrentPoint && InvertMatrix(m, inverse)) {
        const float x = old[0] * gs.currentX + old[2] * gs.currentY + old[4];
        const float y = old[1] * gs.currentX + old[3] * gs.currentY + old[5];
        gs.currentX = inverse[0] * x + inverse[2] * y + inverse[4];
        gs.currentY = inverse[1] * x + inverse[3] * y + inverse[5];
        return;
    }
    gGraphics.deviceX = m[4];
    gGraphics.deviceY = m[5];
}

// operand × ctm.
void ConcatToCurrent(const Matrix& operand) { SetCurrentMatrix(MultiplyMatrices(operand, CurrentMatrix())); }

PsObject MatrixObject(std::string_view text) { return PsObject::Text(PS_MATRIX, 6, MakeBlock(text)); }

// Two numbers at depth+1 (x) and depth (y).
bool OperandPair(int depth, float& x, float& y) { return OperandFloat(depth + 1, x) && OperandFloat(depth, y); }

// The six numbers from depth+5 (a) up to depth (ty): a matrix written
// out as loose numbers, in its own order.
bool LooseMatrix(int depth, Matrix& m) {
    if (OperandCount() < depth + 6) return false;
    for (int i = 0; i < 6; ++i)
        if (!OperandFloat(depth + 5 - i, m[static_cast<size_t>(i)])) return false;
    return true;
}

// The operands of translate and scale: two numbers, with a matrix to fill
// on top or without one.
PsStatus PairOrMatrixOperands(bool& intoMatrix, float& x, float& y) {
    if (PsStatus status = RequireOperands(2)) return status;
    intoMatrix = IsMatrixOperand(Operand());
    if (intoMatrix)
        if (PsStatus status = RequireOperands(3)) return status;
    return OperandPair(intoMatrix ? 1 : 0, x, y) ? 0 : PS_ERR_TYPE;
}

enum class Mapping { Point, Distance };

// transform, dtransform, itransform, idtransform once the matrix is known
// and off the stack: x y become x' y'.
PsStatus MapOperands(const Matrix& m, Mapping mapping) {
    if (PsStatus status = RequireOperands(2)) return status;
    float x = 0.0f, y = 0.0f;
    if (!OperandPair(0, x, y)) return PS_ERR_TYPE;
    float mx = m[0] * x + m[2] * y, my = m[1] * x + m[3] * y;
    if (mapping == Mapping::Point) {
        mx += m[4];
        my += m[5];
    }
    Drop(2);
    Push(PsObject::Real(mx));
    Push(PsObject::Real(my));
    return 0;
}

// The matrix of a transform operator: a matrix operand on top, taken off
// the stack, or the current matrix.
PsStatus TransformMatrix(Matrix& m) {
    if (PsStatus status = RequireOperands(2)) return status;
    if (!IsMatrixOperand(Operand())) {
        m = CurrentMatrix();
        return 0;
    }
    if (PsStatus status = RequireOperands(3)) return status;
    m = ParseMatrixText(Operand().text());
    Drop();
    return 0;
}

PsStatus InverseMapping(const Matrix& m, Mapping mapping) {
    Matrix inverse{};
    if (!InvertMatrix(m, inverse)) return PS_ERR_UNDEFINED_RESULT;
    return MapOperands(inverse, mapping);
}

// A rotation's cosine and sine by a whole number of degrees; values
// nearer 0 than the threshold become 0, so that quarter turns are exact.
void RotationOf(const PsObject& angleOperand, float threshold, float& c, float& s) {
    const int16_t angle = angleOperand.type == PS_REAL ? static_cast<int16_t>(TruncToInt32(angleOperand.real()))
                                                       : angleOperand.Low16();
    constexpr double kPi = 3.141596;
    const float theta = static_cast<float>(static_cast<float>(angle * 2.0f) * kPi * 0.0027777778f);
    c = static_cast<float>(std::cos(static_cast<double>(theta)));
    s = static_cast<float>(std::sin(static_cast<double>(theta)));
    if (std::fabs(c) < threshold) c = 0.0f;
    if (std::fabs(s) < threshold) s = 0.0f;
}

// currentmatrix writes each element rounded up by a little, so that
// reading back the three truncated decimals gives the element.
void AppendGuardedElement(std::string& text, float value) {
    if (value < 0.0f) {
        text += '-';
        AppendReal(text, -value + 0.0001f);
    } else {
        AppendReal(text, value + 0.0001f);
    }
}

}  // namespace

PsStatus OpMatrix() {
    if (PsStatus status = CheckPushRoom(1)) return status;
    Push(PsObject::Text(PS_MATRIX, 6, MakeBlock(kDefaultMatrixText, 25)));
    return 0;
}

PsStatus OpDefaultmatrix() {
    if (PsStatus status = RequireOperands(1)) return status;
    if (Operand().type != PS_MATRIX) return PS_ERR_TYPE;
    ReplaceOperands(1, MatrixObject(kDefaultMatrixText));
    return 0;
}

PsStatus OpCurrentmatrix() {
    if (PsStatus status = RequireOperands(1)) return status;
    PsObject& target = Operand();
    if (target.type != PS_MATRIX && target.type != PS_ARRAY) return PS_ERR_TYPE;
    std::string text;
    for (int i = 0; i < 6; ++i) {
        if (i > 0) text += ' ';
        AppendGuardedElement(text, gState().ctm[i]);
    }
    // Every holder of the array sees the matrix written into it.
    if (target.block)
        target.block->Assign(text);
    else
        target.block = MakeBlock(text);
    target.type = PS_MATRIX;
    target.attribute = 6;
    return 0;
}

PsStatus OpSetmatrix() {
    if (PsStatus status = RequireOperands(1)) return status;
    if (!IsMatrixOperand(Operand())) return PS_ERR_TYPE;
    const Matrix m = ParseMatrixText(Operand().text());
    Drop();
    SetCurrentMatrix(m);
    if (m[1] == 0.0f && m[2] == 0.0f) {
        gState().xScale = m[0];
        gState().yScale = m[3];
    }
    return 0;
}

PsStatus OpConcat() {
    if (PsStatus status = RequireOperands(1)) return status;
    Matrix m{};
    if (Operand().IsNumber()) {
        if (!LooseMatrix(0, m)) return PS_ERR_TYPE;
        Drop(6);
    } else {
        if (!IsMatrixOperand(Operand())) return PS_ERR_TYPE;
        m = ParseMatrixText(Operand().text());
        Drop();
    }
    ConcatToCurrent(m);
    return 0;
}

PsStatus OpConcatmatrix() {
    if (PsStatus status = RequireOperands(3)) return status;
    const PsObject& target = Operand(0);
    const bool targetFits = target.type == PS_MATRIX || (target.type == PS_ARRAY && target.attribute >= 6);
    if (!IsMatrixOperand(Operand(2)) || !IsMatrixOperand(Operand(1)) || !targetFits || !target.block)
        return PS_ERR_TYPE;
    const Matrix product =
        MultiplyMatrices(ParseMatrixText(Operand(2).text()), ParseMatrixText(Operand(1).text()));
    PsObject result = target;
    result.block->Assign(MatrixText(product));
    result.type = PS_MATRIX;
    result.attribute = 6;
    ReplaceOperands(3, std::move(result));
    return 0;
}

PsStatus OpTranslate() {
    bool intoMatrix = false;
    float tx = 0.0f, ty = 0.0f;
    if (PsStatus status = PairOrMatrixOperands(intoMatrix, tx, ty)) return status;
    if (intoMatrix) {
        std::string text = "1 0 0 1 ";
        AppendReal(text, tx);
        text += ' ';
        AppendReal(text, ty);
        ReplaceOperands(3, MatrixObject(text));
        return 0;
    }
    Drop(2);
    ConcatToCurrent({1.0f, 0.0f, 0.0f, 1.0f, tx, ty});
    return 0;
}

PsStatus OpScale() {
    bool intoMatrix = false;
    float sx = 0.0f, sy = 0.0f;
    if (PsStatus status = PairOrMatrixOperands(intoMatrix, sx, sy)) return status;
    gState().xScale = sx;
    gState().yScale = sy;
    if (intoMatrix) {
        std::string text;
        AppendReal(text, sx);
        text += " 0 0 ";
        AppendReal(text, sy);
        text += " 0 0";
        ReplaceOperands(3, MatrixObject(text));
        return 0;
    }
    Drop(2);
    ConcatToCurrent({sx, 0.0f, 0.0f, sy, 0.0f, 0.0f});
    return 0;
}

PsStatus OpRotate() {
    if (PsStatus status = RequireOperands(1)) return status;
    const bool intoMatrix = IsMatrixOperand(Operand());
    if (intoMatrix)
        if (PsStatus status = RequireOperands(2)) return status;
    const PsObject& angle = Operand(intoMatrix ? 1 : 0);
    if (!angle.IsNumber()) return PS_ERR_TYPE;
    float c = 0.0f, s = 0.0f;
    RotationOf(angle, intoMatrix ? 0.000001f : 0.000005f, c, s);
    if (intoMatrix) {
        std::string text;
        for (float value : {c, s, -s, c}) {
            AppendReal(text, value);
            text += ' ';
        }
        text += "0 0";
        ReplaceOperands(2, MatrixObject(text));
        return 0;
    }
    Drop();
    ConcatToCurrent({c, s, -s, c, 0.0f, 0.0f});
    return 0;
}

PsStatus OpTransform() {
    Matrix m{};
    if (PsStatus status = TransformMatrix(m)) return status;
    return MapOperands(m, Mapping::Point);
}

PsStatus OpDtransform() {
    Matrix m{};
    if (PsStatus status = TransformMatrix(m)) return status;
    return MapOperands(m, Mapping::Distance);
}

PsStatus OpItransform() {
    if (PsStatus status = RequireOperands(2)) return status;
    Matrix m{};
    // x y and a matrix written out as six loose numbers.
    float x = 0.0f, y = 0.0f;
    if (Operand().IsNumber() && OperandCount() >= 8 && LooseMatrix(0, m) && OperandPair(6, x, y)) {
        Matrix inverse{};
        if (!InvertMatrix(m, inverse)) return PS_ERR_UNDEFINED_RESULT;
        Drop(6);
        return MapOperands(inverse, Mapping::Point);
    }
    if (PsStatus status = TransformMatrix(m)) return status;
    return InverseMapping(m, Mapping::Point);
}

PsStatus OpIdtransform() {
    Matrix m{};
    if (PsStatus status = TransformMatrix(m)) return status;
    return InverseMapping(m, Mapping::Distance);
}

}  // namespace kvr::ps
