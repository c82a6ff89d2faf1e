// The Life window's drawing: cells, board, generation repaint and the running indicator.

#include "games/life_draw.h"

#include <string>

#include "codepage/cp852.h"
#include "platform/video/bgi.h"
#include "ui/mouse.h"
#include "ui/paths.h"
#include "ui/pictures.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace {

constexpr int kIndicatorX1 = 240;
constexpr int kIndicatorY1 = 261;
constexpr int kIndicatorX2 = 350;
constexpr int kIndicatorY2 = 298;
constexpr int kIndicatorTextX = 279;
constexpr int kIndicatorLine2Y = 276;
constexpr TextStyle kIndicatorStyle = 0x81;

// The pointer is hidden for a row strip when it lies within this much of the strip (its shape
// reaches down and right of its position).
constexpr int kNearMargin = 15;
constexpr int kNearWidth = 366;
constexpr int kNearHeight = 21;

// The live figure on the square (x1, y1)-(x2, y2); the caller has hidden the pointer.
void DrawLiveSquare(int x1, int y1) {
  const int x2 = x1 + kLifeCellPixels - 1;
  const int y2 = y1 + kLifeCellPixels - 1;
  vpc::SetColor(kColourBlack);
  vpc::Rectangle(x1, y1, x2, y2);
  vpc::SetColor(kColourHighlight);
  vpc::Rectangle(x1, y1, x2 - 1, y2 - 1);
  vpc::Rectangle(x1 + 1, y1 + 1, x2 - 2, y2 - 2);
}

int CellLeft(int column) { return kLifeCellPixels * (column - 1); }
int CellTop(int row) { return kLifeCellPixels * (row - 1); }

// Fills row r's strip with the current fill and draws the row's live cells of `cells`;
// returns how many were alive.
int DrawRow(const uint8_t* cells, int row) {
  const int top = CellTop(row);
  vpc::Bar(0, top, kLifeBoardRight, top + kLifeCellPixels - 1);
  int live = 0;
  for (int column = 1; column <= kLifeColumns; ++column) {
    if (cells[LifeCellIndex(column, row)] == 0) continue;
    DrawLiveSquare(CellLeft(column), top);
    ++live;
  }
  return live;
}

}  // namespace

void LifeDrawCell(int column, int row, bool alive) {
  const int colour = vpc::GetColor();
  MouseHide();
  if (alive) {
    DrawLiveSquare(CellLeft(column), CellTop(row));
  } else {
    vpc::Bar(CellLeft(column), CellTop(row), CellLeft(column) + kLifeCellPixels - 1,
             CellTop(row) + kLifeCellPixels - 1);
  }
  MouseShow();
  vpc::SetColor(colour);
}

void LifeRedraw(const LifeBoard& board) {
  const int colour = vpc::GetColor();
  MouseHide();
  for (int row = 1; row <= kLifeRows; ++row) DrawRow(board.current_cells, row);
  MouseShow();
  vpc::SetColor(colour);
}

uint16_t LifeRepaintNext(const LifeBoard& board) {
  const int colour = vpc::GetColor();
  vpc::FillSettingsType fill;
  vpc::GetFillSettings(fill);
  vpc::SetFillStyle(vpc::kSolidFill, kColourFace);
  const ScreenPoint pointer = MouseLocalPos();
  int live = 0;
  for (int row = 1; row <= kLifeRows; ++row) {
    const bool near = PointIn(-kNearMargin, CellTop(row) - kNearMargin, kNearWidth, kNearHeight,
                              pointer.x, pointer.y);
    if (near) MouseHide();
    live += DrawRow(board.next_cells, row);
    if (near) MouseShow();
  }
  vpc::SetFillStyle(fill.pattern, fill.color);
  vpc::SetColor(colour);
  return static_cast<uint16_t>(live);
}

void LifeDrawSeparators() {
  const int colour = vpc::GetColor();
  MouseHide();
  vpc::SetColor(kColourBlack);
  vpc::Line(0, 251, kLifeBoardRight, 251);
  vpc::SetColor(kColourHighlight);
  vpc::Line(0, 252, kLifeBoardRight, 252);
  MouseShow();
  vpc::SetColor(colour);
}

void LifeShowStatus(bool running) {
  MouseHide();
  vpc::Bar(kIndicatorX1, kIndicatorY1, kIndicatorX2, kIndicatorY2);
  // A picture that cannot be read is simply not drawn.
  ShowImageFile(kIndicatorX1, kIndicatorY1, ExePath(running ? "lifestar.bin" : "lifestop.bin"));
  static const std::string life = codepage::Utf8ToCp852("Życie");
  static const std::string going = codepage::Utf8ToCp852("w toku");
  static const std::string frozen = codepage::Utf8ToCp852("zamrożone");
  DrawText(kIndicatorStyle, kIndicatorTextX, kIndicatorY1, life);
  DrawText(kIndicatorStyle, kIndicatorTextX, kIndicatorLine2Y, running ? going : frozen);
  MouseShow();
}
