// 4x4 matrix operations of the software engine.
#include "softrender/matrix_math.h"

#include <cmath>

namespace velmora::softrender {
namespace {
// Returns a reference to column j of a row. Any j other than 0..2 selects W, and callers pass j
// already masked to 0..3.
double& Element(Vector4& r, int j) {
  switch (j) {
    case 0: return r.X;
    case 1: return r.Y;
    case 2: return r.Z;
    default: return r.W;
  }
}
}  // namespace

// Both indices are masked with & 3, so an index outside 0..3 wraps instead of leaving the array:
// row 4 reads row 0 and row -1 reads row 3.
double MatrixAt(const Matrix4& m, int i, int j) {
  const Vector4& r = m.Rows[static_cast<size_t>(i & 3)];
  switch (j & 3) {
    case 0: return r.X;
    case 1: return r.Y;
    case 2: return r.Z;
    default: return r.W;
  }
}

// Writes through the same masking as MatrixAt, so an index outside 0..3 lands on an existing
// element instead of past the array.
void SetMatrixAt(Matrix4& m, int i, int j, double value) {
  Element(m.Rows[static_cast<size_t>(i & 3)], j & 3) = value;
}

Matrix4 MatrixFromRows(Vector4 r1, Vector4 r2, Vector4 r3, Vector4 r4) {
  Matrix4 m;
  m.Rows = {r1, r2, r3, r4};
  return m;
}

Matrix4 MatrixIdentity() {
  return MatrixFromRows({1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1});
}

Matrix4 MatrixZero() { return Matrix4{}; }

Matrix4 MatrixScaling(Vector3D s) {
  return MatrixFromRows({s.X, 0, 0, 0}, {0, s.Y, 0, 0}, {0, 0, s.Z, 0}, {0, 0, 0, 1});
}

Matrix4 MatrixTranslation(Vector3D t) {
  return MatrixFromRows({1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {t.X, t.Y, t.Z, 1});
}

// Each case puts c and s in the two rows of the turned axes. With p * M, axis 3 and an angle of
// pi/2 take (1, 0, 0) to row 0, which is about (0, 1, 0).
Matrix4 MatrixRotation(int16_t axis, double angle) {
  double c = std::cos(angle), s = std::sin(angle);
  switch (axis) {
    case 1: return MatrixFromRows({1, 0, 0, 0}, {0, c, s, 0}, {0, -s, c, 0}, {0, 0, 0, 1});
    case 2: return MatrixFromRows({c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}, {0, 0, 0, 1});
    case 3: return MatrixFromRows({c, s, 0, 0}, {-s, c, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1});
    default: return MatrixZero();
  }
}

// Row i of a times column j of b. Since points are row vectors, p * (a * b) applies a before b.
Matrix4 MatrixMultiply(const Matrix4& a, const Matrix4& b) {
  Matrix4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += MatrixAt(a, i, k) * MatrixAt(b, k, j);
      SetMatrixAt(r, i, j, sum);
    }
  return r;
}

Matrix4 MatrixTranspose(const Matrix4& m) {
  Matrix4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) SetMatrixAt(r, i, j, MatrixAt(m, j, i));
  return r;
}

Matrix4 MatrixTimesScalar(const Matrix4& m, double k) {
  Matrix4 r;
  for (size_t i = 0; i < 4; ++i) r.Rows[i] = Vector4Scale(m.Rows[i], k);
  return r;
}

bool MatrixEqual(const Matrix4& a, const Matrix4& b) {
  for (size_t i = 0; i < 4; ++i)
    if (!Vector4Equal(a.Rows[i], b.Rows[i])) return false;
  return true;
}

double Determinant2(double a, double b, double c, double d) { return a * d - b * c; }

double Determinant3(double a1, double a2, double a3, double b1, double b2, double b3, double c1,
                    double c2, double c3) {
  return a1 * Determinant2(b2, b3, c2, c3) - a2 * Determinant2(b1, b3, c1, c3) +
         a3 * Determinant2(b1, b2, c1, c2);
}

namespace {
// The determinant of m without row i and column j.
double Minor(const Matrix4& m, int i, int j) {
  // Collects the nine remaining elements row by row, which is the order Determinant3 takes them
  // in.
  double v[9];
  int n = 0;
  for (int r = 0; r < 4; ++r) {
    if (r == i) continue;
    for (int c = 0; c < 4; ++c)
      if (c != j) v[n++] = MatrixAt(m, r, c);
  }
  return Determinant3(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
}
}  // namespace

double MatrixDeterminant(const Matrix4& m) {
  double det = 0;
  // Laplace expansion along row 0, with the signs alternating +, -, +, - over columns 0..3.
  for (int j = 0; j < 4; ++j) det += ((j & 1) ? -1 : 1) * MatrixAt(m, 0, j) * Minor(m, 0, j);
  return det;
}

Matrix4 MatrixInverse(const Matrix4& m) {
  Matrix4 cofactors;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) SetMatrixAt(cofactors, i, j, (((i + j) & 1) ? -1 : 1) * Minor(m, i, j));
  return MatrixTranspose(MatrixTimesScalar(cofactors, 1 / MatrixDeterminant(m)));
}

}  // namespace velmora::softrender
