#pragma once
// A review sheet: pictures, animation frames and pointer shapes drawn side by side with the
// default colour scheme, scaled up, and written as a PNG file.

#include <string>
#include <vector>

#include "pixelart/pixel_art.h"

namespace pixelart {

class PreviewSheet {
 public:
  // Adds the pictures (for example every frame of one animation) and pointers of one input;
  // each input starts on a new line of the sheet.
  void AddGroup(const std::vector<Picture>& pictures, const std::vector<Pointer>& pointers);

  bool WritePng(const std::string& path, int scale, std::string& error) const;

 private:
  struct Item {
    Picture picture;
    bool is_pointer = false;
    int hot_x = 0;
    int hot_y = 0;
  };
  std::vector<std::vector<Item>> groups_;
};

}  // namespace pixelart
