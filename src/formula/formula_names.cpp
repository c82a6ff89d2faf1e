/*
 * Produces the stored upper-case form of a name and tests candidates for registration. Both tests
 * convert each character before judging it, so "sin" and "SIN" get the same answer.
 */
#include "formula/formula_names.h"

namespace {

constexpr size_t kMaxNameLength = 255;

char ToUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

NameString UpperCaseName(std::string_view text) {
  NameString name{};
  if (text.size() > kMaxNameLength) text = text.substr(0, kMaxNameLength);
  // The cut above keeps the length within its uint8_t and the copy within chars.
  name.length = static_cast<uint8_t>(text.size());
  for (size_t i = 0; i < text.size(); ++i) name.chars[i] = ToUpper(text[i]);
  return name;
}

bool IsValidName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  if (name[0] >= '0' && name[0] <= '9') return false;
  for (char c : name) {
    if (!IsWordChar(ToUpper(c))) return false;
  }
  return true;
}

bool IsValidOperatorName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  bool word = true;
  for (char c : name) word = word && IsWordChar(ToUpper(c));
  if (word) return true;
  // Words have already returned, so what is left must be wholly symbolic: "<=" passes, "2<" fails
  // here and "<A" fails in the loop.
  if (IsWordChar(ToUpper(name[0]))) return false;
  for (size_t i = 1; i < name.size(); ++i) {
    char c = ToUpper(name[i]);
    if (c == ' ' || c == '(' || c == ')' || IsWordChar(c)) return false;
  }
  return true;
}
