#pragma once
// A growable array of plain records: made with room for some items, it grows by a fixed step
// when full. Every operation that needs memory reports failure instead of throwing.

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "formula/formula_memory.h"

template <typename T>
class GrowableArray {
  static_assert(std::is_trivially_copyable_v<T>, "items are moved with memmove");

 public:
  GrowableArray() = default;
  GrowableArray(const GrowableArray&) = delete;
  GrowableArray& operator=(const GrowableArray&) = delete;
  ~GrowableArray() { Release(); }

  // Releases any old contents and makes an empty array with room for `room` items.
  bool Make(uint32_t room, uint32_t grow_by) {
    Release();
    grow_by_ = grow_by == 0 ? 1 : grow_by;
    items_ = static_cast<T*>(FormulaAllocate(sizeof(T) * (room == 0 ? 1 : room)));
    if (items_ == nullptr) return false;
    capacity_ = room == 0 ? 1 : room;
    return true;
  }

  void Release() {
    FormulaRelease(items_);
    items_ = nullptr;
    count_ = 0;
    capacity_ = 0;
  }

  bool Made() const { return items_ != nullptr; }

  bool Append(const T& item) {
    if (items_ == nullptr) return false;
    if (count_ == capacity_) {
      uint32_t new_capacity = capacity_ + grow_by_;
      T* grown = static_cast<T*>(FormulaReallocate(items_, sizeof(T) * new_capacity));
      if (grown == nullptr) return false;
      items_ = grown;
      capacity_ = new_capacity;
    }
    items_[count_++] = item;
    return true;
  }

  // Removes item `index` (0-based); the items behind it move up.
  void Erase(uint32_t index) {
    if (index >= count_) return;
    std::memmove(static_cast<void*>(items_ + index), items_ + index + 1,
                 sizeof(T) * (count_ - index - 1));
    --count_;
  }

  void RemoveLast() {
    if (count_ > 0) --count_;
  }

  void Swap(GrowableArray& other) {
    std::swap(items_, other.items_);
    std::swap(count_, other.count_);
    std::swap(capacity_, other.capacity_);
    std::swap(grow_by_, other.grow_by_);
  }

  uint32_t Count() const { return count_; }
  T& operator[](uint32_t index) { return items_[index]; }
  const T& operator[](uint32_t index) const { return items_[index]; }
  T* Data() { return items_; }
  const T* Data() const { return items_; }

 private:
  T* items_ = nullptr;
  uint32_t count_ = 0;
  uint32_t capacity_ = 0;
  uint32_t grow_by_ = 1;
};
