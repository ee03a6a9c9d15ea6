#include "kvr/eps_import/matrices.h"

#include "kvr/eps_import/dictionaries.h"
#include "kvr/eps_import/real_text.h"
#include "kvr/eps_import/tokens.h"

namespace kvr::ps {

Matrix MultiplyMatrices(const Matrix& m, const Matrix& n) {
    return {m[0] * n[0] + m[1] * n[2],
            m[0] * n[1] + m[1] * n[3],
            m[2] * n[0] + m[3] * n[2],
            m[2] * n[1] + m[3] * n[3],
            m[4] * n[0] + m[5] * n[2] + n[4],
            m[4] * n[1] + m[5] * n[3] + n[5]};
}

bool InvertMatrix(const Matrix& m, Matrix& inverse) {
    const float det = m[0] * m[3] - m[1] * m[2];
    if (det == 0.0f) return false;
    const float k = 1.0f / det;
    inverse = {m[3] * k, -m[1] * k, -m[2] * k, m[0] * k, (m[2] * m[5] - m[3] * m[4]) * k,
               (m[1] * m[4] - m[0] * m[5]) * k};
    return true;
}

bool IsMatrixOperand(const PsObject& object) {
    return object.type == PS_MATRIX || (object.type == PS_ARRAY && object.attribute == 6);
}

Matrix ParseMatrixText(std::string_view text) {
    Matrix m{};
    size_t count = 0;
    size_t at = 0;
    while (at < text.size() && count < m.size()) {
        if (IsPsWhiteSpace(text[at])) {
            ++at;
            continue;
        }
        const size_t length = TokenLength(text.substr(at));
        const std::string_view token = text.substr(at, length);
        at += length;
        const NumberToken number = ClassifyNumber(token);
        if (number.kind == NumberToken::Integer) {
            m[count++] = static_cast<float>(number.integer);
        } else if (number.kind == NumberToken::Real) {
            m[count++] = number.real;
        } else if (token == "neg") {
            if (count > 0) m[count - 1] = -m[count - 1];
        } else {
            const DictEntry* entry = LookupName(token);
            m[count++] = entry && entry->value.type == PS_INTEGER ? static_cast<float>(entry->value.value) : 1.0f;
        }
    }
    return m;
}

std::string MatrixText(const Matrix& m) {
    std::string text;
    for (size_t i = 0; i < m.size(); ++i) {
        if (i > 0) text += ' ';
        AppendReal(text, m[i]);
    }
    return text;
}

}  // namespace kvr::ps
