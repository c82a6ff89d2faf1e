// Menus read from list files: one item per line, "-" the separator, "caption|value" lines.

#include <algorithm>
#include <string>
#include <vector>

#include "ui/dialogs.h"
#include "ui/line_file.h"

// Reads the whole file into two parallel lists, closes it, then lets PopupMenu choose. The return
// value is the menu's own item number, which can differ from the line number; 0 means the file did
// not open or PopupMenu returned 0, and the output strings are then empty. Either output pointer
// may be null.
uint8_t MenuFromFile(uint8_t mode, int16_t x, int16_t y, const char* title, const char* file,
                     std::string* text, std::string* value) {
  if (text != nullptr) text->clear();
  if (value != nullptr) value->clear();

  LineFile list;
  if (!list.Open(file)) {
    ErrorBox(DialogText(StandardText::kFileOpenError), file);
    return 0;
  }
  std::vector<std::string> captions;
  std::vector<std::string> values;
  const int count = list.LineCount();
  captions.reserve(static_cast<size_t>(count));
  values.reserve(static_cast<size_t>(count));
  for (int n = 1; n <= count; ++n) {
    std::string line = list.Get(n);
    // The cut comes before the search for the bar, so kMenuLineLength limits caption and value
    // together.
    if (line.size() > static_cast<size_t>(kMenuLineLength)) line.resize(kMenuLineLength);
    std::string item_value;
    // Without a wish for values the whole line is the caption.
    const size_t bar = line.find('|');
    if (value != nullptr && bar != std::string::npos) {
      item_value = line.substr(bar + 1);
      line.resize(bar);
    }
    captions.push_back(std::move(line));
    values.push_back(std::move(item_value));
  }
  list.Close();

  // These pointers borrow the text of captions, which must not change before PopupMenu returns.
  std::vector<const char*> items;
  items.reserve(captions.size());
  for (const std::string& caption : captions) items.push_back(caption.c_str());
  const uint8_t chosen = PopupMenu(mode, x, y, title, items, static_cast<int>(items.size()));
  if (chosen == 0) return 0;

  // The menu numbers its items without the separator (the last one among the rows shown).
  int separator = 0;
  const size_t shown = std::min(captions.size(), static_cast<size_t>(kMenuMaxItems));
  for (size_t i = 0; i < shown; ++i) {
    if (!captions[i].empty() && captions[i][0] == '-') separator = static_cast<int>(i) + 1;
  }
  const int line = separator != 0 && chosen >= separator ? chosen + 1 : chosen;
  if (line >= 1 && line <= static_cast<int>(captions.size())) {
    if (text != nullptr) *text = captions[static_cast<size_t>(line - 1)];
    if (value != nullptr) *value = values[static_cast<size_t>(line - 1)];
  }
  return chosen;
}

// Without a value pointer a "caption|value" line is shown whole, bar included.
uint8_t MenuFromFile(const char* file) {
  return MenuFromFile(0, 0, 0, nullptr, file, nullptr, nullptr);
}
