#pragma once
// The small interface pictures kept as constant data of the program. Each one is a complete
// picture in the GetImage layout (width - 1, height - 1, then the bit planes of every row),
// ready for PutImage. Their pixels are drawn in assets/pictures/builtin/.

#include <cstdint>
#include <span>

// Active title bar: colour 13 dithered into colour 12, 62 x 25. Drawn with its height word
// set to the title height - 1.
extern const std::span<const uint8_t> TitleBlendPicture;
// Close box of active windows and exit button of the bottom bar: a red and blue ball, 14 x 14.
extern const std::span<const uint8_t> CloseBoxPicture;

// Radio buttons, 14 x 14.
extern const std::span<const uint8_t> RadioEmptyPicture;
extern const std::span<const uint8_t> RadioFilledPicture;
// Check boxes, 12 x 12.
extern const std::span<const uint8_t> CheckEmptyPicture;
extern const std::span<const uint8_t> CheckCheckedPicture;
// Drop-down arrow of file and option lists, 13 x 14.
extern const std::span<const uint8_t> DropDownArrowPicture;
// Scroll-bar arrow boxes, 13 x 13.
extern const std::span<const uint8_t> ScrollUpPicture;
extern const std::span<const uint8_t> ScrollDownPicture;
extern const std::span<const uint8_t> ScrollLeftPicture;
extern const std::span<const uint8_t> ScrollRightPicture;
// Spin-field arrows, 7 x 4.
extern const std::span<const uint8_t> SpinUpPicture;
extern const std::span<const uint8_t> SpinDownPicture;

// Bullets of menu items and flat buttons ("*" red, "&" green, "^" blue), 8 x 8; the
// highlighted ball replaces them on the red highlight bar of a menu.
extern const std::span<const uint8_t> RedBallPicture;
extern const std::span<const uint8_t> GreenBallPicture;
extern const std::span<const uint8_t> BlueBallPicture;
extern const std::span<const uint8_t> HighlightBallPicture;
// Folder of items marked "$", normal and on the highlight bar, 13 x 11.
extern const std::span<const uint8_t> FolderPicture;
extern const std::span<const uint8_t> FolderHighlightPicture;

// Help viewer buttons: print 16 x 14, dialog help 15 x 14, "Co to jest?" 15 x 14.
extern const std::span<const uint8_t> PrinterPicture;
extern const std::span<const uint8_t> DialogHelpPicture;
extern const std::span<const uint8_t> WhatIsThisPicture;
// Help viewer link icons: picture page, text page, menu page, 11 x 11.
extern const std::span<const uint8_t> PictureLinkIcon;
extern const std::span<const uint8_t> TextLinkIcon;
extern const std::span<const uint8_t> MenuLinkIcon;
// Page-up and page-down buttons of a scrollable text page (double arrows), 11 x 11, drawn one
// pixel inside their 13 x 13 flat buttons.
extern const std::span<const uint8_t> PageUpPicture;
extern const std::span<const uint8_t> PageDownPicture;
