#pragma once
// The plotter's built-in pictures and pointer shapes, constant data in the GetImage layout (the
// pictures) and in the INT 33h form (the shapes). Their pixels are drawn in
// assets/plotter/builtin/plotter.txt.

#include <cstdint>
#include <span>

#include "pictures/pointer_shapes.h"

// Toolbar pictures, 16 x 16; the three zoom pictures also sit on the range dialogs' buttons.
extern const std::span<const uint8_t> ZoomInPicture;
extern const std::span<const uint8_t> ZoomOutPicture;
extern const std::span<const uint8_t> ZoomPointPicture;
extern const std::span<const uint8_t> CentrePicture;
extern const std::span<const uint8_t> GridPicture;
extern const std::span<const uint8_t> RootsPicture;
extern const std::span<const uint8_t> IntegralPicture;
extern const std::span<const uint8_t> PrintPicture;

// The cross over the plot area, the magnifier of zooming at a point and the pointer of picking
// integration bounds; each goes into pointer slot 3 while it is used.
extern const PointerShape PlotCrossPointer;
extern const PointerShape PlotMagnifierPointer;
extern const PointerShape PlotBoundPointer;
