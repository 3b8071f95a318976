// Keyword constructs: the angle, triangle and parallelogram signs before a text, the square
// root and the root with an index, the limit, the list of rows behind a left brace, and the
// single symbols (Greek letters, the partial-derivative sign and infinity).
#include "formula/glyphs.h"
#include "formula/layout.h"

namespace velmora::formula {

bool IsKeywordConstruct(Op op) {
  switch (op) {
    case Op::Angle: case Op::Triangle: case Op::Parallelogram: case Op::SquareRoot:
    case Op::Root: case Op::Limit: case Op::List: case Op::Symbol:
      return true;
    default:
      return false;
  }
}

namespace {

// These two texts are the only Symbol arguments drawn with arcs and circles; the parser gives them
// for "sym(tashe)" and "sym(inf)", and every other symbol is printed as text.
constexpr std::string_view kPartial = "●";
constexpr std::string_view kInfinity = "∞";

// The five list rows stacked from the top: their summed height and the width of the widest row.
struct ListRows {
  FormulaBox row[5];
  float height = 0, width = 0;
};

// All five rows are measured even when empty; an empty argument measures as an empty box, so it
// adds nothing to the height or width.
ListRows MeasureRows(const Node& n) {
  const std::string* args[5] = {&n.p.Arg1, &n.p.Arg2, &n.p.Arg3, &n.p.Arg4, &n.p.Arg5};
  ListRows r;
  for (int i = 0; i < 5; ++i) {
    r.row[i] = n.Sub(*args[i], n.size);
    r.height += r.row[i].Height;
    r.width = MaxSingle(r.width, r.row[i].Width);
  }
  return r;
}

// A is the expression after the limit at full size; B and C are the two lines under "lim" at half
// size.
struct LimitLines {
  FormulaBox A, B, C;
  float column;  // the width of the column of "lim" and the lines under it
};

LimitLines MeasureLimitLines(const Node& n) {
  LimitLines l{n.Sub(n.p.Arg1, n.size), n.Sub(n.p.Arg2, 0.5f * n.size),
               n.Sub(n.p.Arg3, 0.5f * n.size), 0};
  // The Sub calls leave the caller's font in force, so the size is set again before "lim" is
  // measured; callers also read H("lim") at this size afterwards.
  n.L.SetSize(n.size);
  l.column = MaxSingle(MaxSingle(n.L.W("lim"), l.B.Width), l.C.Width);
  return l;
}

}  // namespace

// Every case here has a matching case in DrawKeywordConstruct that places its parts inside this
// box; change them together.
FormulaBox MeasureKeywordConstruct(const Node& n) {
  Layout& L = n.L;
  const FormulaParts& p = n.p;
  switch (p.Op) {
    case Op::Angle:
    case Op::Triangle:
    case Op::Parallelogram: {
      FormulaBox a = n.Sub(p.Arg1, n.size);
      L.SetSize(n.size);
      // The cell before the text is as wide as the operator's own text, except that the
      // parallelogram uses the width of "D".
      const float cell = L.W(p.Op == Op::Parallelogram ? std::string_view("D") : OpText(p.Op));
      return {a.Height, cell + a.Width, a.Axis};
    }
    case Op::SquareRoot:
    case Op::Root: {
      FormulaBox a = n.Sub(p.Arg1, n.size);
      L.SetSize(n.size);
      // The 0.2·size added above the radicand leaves room for the overbar; the "D"-wide cell on
      // the left holds the radical's strokes.
      return {0.2f * n.size + a.Height, a.Width + L.W("D"), 0.2f * n.size + a.Axis};
    }
    case Op::Limit: {
      LimitLines l = MeasureLimitLines(n);
      // Example: "lim" 400 tall, B 300 and C 0 give 200 + 300 = 500 below the axis unless A
      // reaches further down.
      const float below = MaxSingle(l.A.Height - l.A.Axis, L.H("lim") / 2 + l.B.Height + l.C.Height);
      return {l.A.Axis + below, l.column + l.A.Width, l.A.Axis};
    }
    case Op::List: {
      ListRows r = MeasureRows(n);
      // A list whose rows are all empty is an empty box (its brace would be 0 points).
      if (r.height == 0) return {};
      // The brace is set at a font size equal to the total row height, so it grows with the rows
      // it encloses.
      L.SetSize(r.height);
      return {r.height, r.width + L.W("{"), r.height / 2};
    }
    case Op::Symbol: {
      L.SetSize(n.size);
      const float h = L.H(p.Arg1);
      return {h, L.W(p.Arg1), h / 2};
    }
    default:
      return {};
  }
}

void DrawKeywordConstruct(const Node& n, float x, float y) {
  Layout& L = n.L;
  const FormulaParts& p = n.p;
  switch (p.Op) {
    case Op::Angle:
    case Op::Triangle: {
      FormulaBox a = n.Sub(p.Arg1, n.size);
      L.SetSize(n.size);
      const float pw = L.W(OpText(p.Op)), q = L.H(OpText(p.Op));
      // The sign spans the middle 0.4 of the cell (from 0.3 to 0.7 of its width) and reaches 0.2
      // of the sign's height above and below the text's axis.
      const float xl = x + 0.3f * pw, xr = xl + 0.4f * pw, xm = (xl + xr) / 2;
      const float yt = y + a.Axis - 0.2f * q, yb = y + a.Axis + 0.2f * q;
      L.Line(xm, yt, xl, yb);
      L.Line(xl, yb, xr, yb);
      // The angle is its slanted stroke and its base; only the triangle closes the shape with a
      // third stroke.
      if (p.Op == Op::Triangle) L.Line(xr, yb, xm, yt);
      n.DrawSub(p.Arg1, n.size, x + pw, y);
      return;
    }
    case Op::Parallelogram: {
      FormulaBox a = n.Sub(p.Arg1, n.size);
      L.SetSize(n.size);
      const float pw = L.W("D"), q = L.H("D"), ya = y + a.Axis;
      const float yt = ya - 0.3f * q + 50, yb = ya + 0.3f * q;
      // The four edges use fixed offsets of 50 and 100 from the cell's edges; the bottom-left
      // corner lies 100 left of x, outside the cell.
      L.Line(x + pw - 50, yt, x + 0.2f * pw - 100, yt);
      L.Line(x - 100, yb, x + 0.8f * pw - 50, yb);
      L.Line(x + pw - 50, yt, x + 0.8f * pw - 50, yb);
      L.Line(x - 100, yb, x + 0.2f * pw - 100, yt);
      n.DrawSub(p.Arg1, n.size, x + pw, y);
      return;
    }
    case Op::SquareRoot:
    case Op::Root: {
      FormulaBox a = n.Sub(p.Arg1, n.size);
      L.SetSize(n.size);
      const float pw = L.W("D");
      // The overbar runs at yr across the radicand's width; yl is the bottom of the radicand,
      // where the long stroke ends.
      const float yr = y + 0.2f * n.size, yl = y + a.Height;
      L.Line(x + pw, yr, x + pw + a.Width, yr);
      L.Line(x + pw, yr, x + 0.6f * pw, yl);
      // The square root's hook is scaled to the height of "D", while the hook of the root with an
      // index is scaled to the radicand's height.
      if (p.Op == Op::SquareRoot) {
        const float q = L.H("D");
        L.Line(x + 0.6f * pw, yl, x + 0.3f * pw, yl - 0.4f * q);
        L.Line(x + 0.3f * pw, yl - 0.4f * q, x + 0.1f * pw, yl - 0.2f * q);
      } else {
        L.Line(x + 0.6f * pw, yl, x + 0.3f * pw, y + 0.6f * a.Height);
        L.Line(x + 0.3f * pw, y + 0.6f * a.Height, x + 0.1f * pw, y + 0.8f * a.Height);
      }
      n.DrawSub(p.Arg1, n.size, x + pw, y + 0.2f * n.size);
      // The index is drawn at 0.4 of the size in the top-left corner, over the hook.
      if (p.Op == Op::Root) n.DrawSub(p.Arg2, 0.4f * n.size, x, y);
      return;
    }
    case Op::Limit: {
      LimitLines l = MeasureLimitLines(n);
      const float hl = L.H("lim");
      // "lim" is centred in the column with its middle on A's axis; B starts just below it and C
      // below B.
      L.PrintAt(x + (l.column - L.W("lim")) / 2, y + l.A.Axis - hl / 2, "lim");
      n.DrawSub(p.Arg2, 0.5f * n.size, x + (l.column - l.B.Width) / 2, y + l.A.Axis + hl / 2);
      L.SetSize(n.size);
      n.DrawSub(p.Arg3, 0.5f * n.size, x + (l.column - l.C.Width) / 2,
                y + l.A.Axis + L.H("lim") / 2 + l.B.Height);
      L.SetSize(n.size);
      n.DrawSub(p.Arg1, n.size, x + l.column, y);
      return;
    }
    case Op::List: {
      ListRows r = MeasureRows(n);
      // Nothing is drawn for a list of empty rows, matching its empty box.
      if (r.height == 0) return;
      L.SetSize(r.height);
      auto left = CInt16(x), top = CInt16(y);
      // If x or y does not fit in 16 bits only the brace is skipped; the rows are still drawn.
      if (left && top) DrawLeftBrace(L.canvas(), *left, *top);
      const float x1 = x + L.W("{");
      const std::string* args[5] = {&p.Arg1, &p.Arg2, &p.Arg3, &p.Arg4, &p.Arg5};
      float rowTop = y;
      for (int i = 0; i < 5; ++i) {
        n.DrawSub(*args[i], n.size, x1, rowTop);
        rowTop += r.row[i].Height;
      }
      return;
    }
    case Op::Symbol: {
      L.SetSize(n.size);
      if (p.Arg1 == kPartial) {
        const float pw = L.W(kPartial), q = L.H(kPartial);
        L.Arc(x + 0.25f * pw, y + 0.5f * q, 0.25f * q, 4.71f, 1.65f);
        L.Arc(x + 0.75f * pw, y + 0.75f * q, 0.5f * pw, 1.57f, 3.14f);
      } else if (p.Arg1 == kInfinity) {
        const float pw = L.W(kInfinity), q = L.H(kInfinity);
        // Both circles have radius 0.2 of the cell width, centred at 0.3 and 0.7 of it, so they
        // touch at the middle (0.3 + 0.2 = 0.7 − 0.2 = 0.5).
        L.Circle(x + 0.3f * pw, y + 0.5f * q, 0.2f * pw);
        L.Circle(x + 0.7f * pw, y + 0.5f * q, 0.2f * pw);
      } else {
        // The font name is set to "Arial" afterwards, whatever name was in force before.
        L.canvas().SetFontName("Symbol");
        L.PrintAt(x, y, p.Arg1);
        L.canvas().SetFontName("Arial");
      }
      return;
    }
    default:
      return;
  }
}

}  // namespace velmora::formula
