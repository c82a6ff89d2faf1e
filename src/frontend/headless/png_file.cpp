/*
 * Converts between the in-memory indexed image and a palette PNG through libpng. In both
 * directions the libpng calls that may jump on an error sit in helpers, each with its own setjmp
 * point that turns the jump into a false return. The public functions keep the vectors and the
 * file handle in their own frames, which a jump never crosses, so destructors run as usual.
 * Reading goes in two stages because the pixel buffer can be sized only once the header is known.
 */
#include "frontend/headless/png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace vpc {
namespace {

// Closes the handle on every return path. The result of fclose is dropped, so the writer has to
// flush and check for errors beforehand.
struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// The libpng calls, in frames of their own: libpng reports failures by longjmp, so nothing here
// may own memory or be changed between setjmp and the jump.
bool WritePng(std::FILE* file, const IndexedImage* image, const png_color* colours, int colour_count) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // A null info also covers a failed png, and the destroy call accepts null for both.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // An error in a later libpng call comes back here with a nonzero value, so both structures are
  // freed on that path too.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image->width), static_cast<png_uint_32>(image->height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, colours, colour_count);
  png_write_info(png, info);
  for (int y = 0; y < image->height; ++y) {
    png_write_row(png, image->pixels.data() + static_cast<size_t>(y) * image->width);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// A larger side makes png_read_info fail, which caps the pixel buffer at 16384 × 16384 =
// 268,435,456 bytes.
constexpr png_uint_32 kMaxReadSide = 16384;

struct PngHeader {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  png_color palette[256];
  int colours = 0;
};

// Reads up to the pixels; false for a damaged file or one without a palette.
bool ReadPngHeader(png_structp png, png_infop info, std::FILE* file, PngHeader* header) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_user_limits(png, kMaxReadSide, kMaxReadSide);
  png_init_io(png, file);
  png_read_info(png, info);
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) return false;
  png_set_packing(png);  // 1, 2 and 4-bit pixels to one byte each, values unchanged
  // Brings the row layout in line with the packing request, so that a row takes exactly one byte
  // per pixel in the caller's buffer.
  png_read_update_info(png, info);
  header->width = png_get_image_width(png, info);
  header->height = png_get_image_height(png, info);
  png_colorp colours = nullptr;
  if (!png_get_PLTE(png, info, &colours, &header->colours)) return false;
  for (int i = 0; i < header->colours && i < 256; ++i) header->palette[i] = colours[i];
  return true;
}

bool ReadPngRows(png_structp png, png_infop info, png_bytep* rows) {
  // A new jump point is needed because the one set in ReadPngHeader belongs to a frame that has
  // already returned.
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  png_read_end(png, info);
  return true;
}

}  // namespace

bool WriteIndexedPng(const std::string& path, const IndexedImage& image, std::string* error) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height || image.palette.empty() ||
      image.palette.size() > 256) {
    SetError(error, "bad image for " + path);
    return false;
  }
  for (uint8_t p : image.pixels) {
    if (p >= image.palette.size()) {
      SetError(error, "pixel value outside the palette in " + path);
      return false;
    }
  }
  std::vector<png_color> colours(image.palette.size());
  for (size_t i = 0; i < colours.size(); ++i) {
    // The shifts and the cast to one byte split 0xRRGGBB: 0x12AB34 gives red 0x12, green 0xAB and
    // blue 0x34.
    colours[i].red = static_cast<png_byte>(image.palette[i] >> 16);
    colours[i].green = static_cast<png_byte>(image.palette[i] >> 8);
    colours[i].blue = static_cast<png_byte>(image.palette[i]);
  }
  FilePtr file(std::fopen(path.c_str(), "wb"));
  // A null handle skips the other checks. Flushing here pushes out buffered bytes while a failure,
  // such as a full disk, can still be reported.
  if (!file || !WritePng(file.get(), &image, colours.data(), static_cast<int>(colours.size())) ||
      std::fflush(file.get()) != 0 || std::ferror(file.get())) {
    SetError(error, "cannot write " + path);
    return false;
  }
  return true;
}

bool ReadIndexedPng(const std::string& path, IndexedImage& image, std::string* error) {
  FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    SetError(error, "cannot open " + path);
    return false;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    SetError(error, "out of memory reading " + path);
    return false;
  }
  auto header = std::make_unique<PngHeader>();
  bool ok = ReadPngHeader(png, info, file.get(), header.get());
  IndexedImage result;
  if (ok) {
    result.width = static_cast<int>(header->width);
    result.height = static_cast<int>(header->height);
    for (int i = 0; i < header->colours; ++i) {
      const png_color& c = header->palette[i];
      result.palette.push_back(static_cast<uint32_t>(c.red) << 16 | static_cast<uint32_t>(c.green) << 8 | c.blue);
    }
    result.pixels.resize(static_cast<size_t>(header->width) * header->height);
    std::vector<png_bytep> rows(header->height);
    // Each entry points into the one pixel block, which must not be resized until the rows are
    // read.
    for (png_uint_32 y = 0; y < header->height; ++y) rows[y] = result.pixels.data() + static_cast<size_t>(y) * header->width;
    ok = ReadPngRows(png, info, rows.data());
  }
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) {
    SetError(error, "not a readable palette PNG: " + path);
    return false;
  }
  // Only a complete read replaces the caller's image; after a failure it is unchanged.
  image = std::move(result);
  return true;
}

}  // namespace vpc
