/*
 * Writes a Canvas to a PNG file through libpng. WritePng converts the canvas to 8-bit RGBA, points
 * one row pointer at each pixel row, opens the file and hands everything to WriteRows. WriteRows
 * makes every libpng call behind a setjmp. Failures to open, write or close are printed and
 * returned as false.
 */
#include "PngFile.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace art {

namespace {

// The libpng part, kept free of C++ objects because libpng reports errors by longjmp.
bool WriteRows(FILE* file, int width, int height, png_bytepp rows, int filters)
{
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info)
  {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // On a libpng error, control returns here with a nonzero value. Both structs are freed and false
  // is returned; closing the file stays with the caller.
  if (setjmp(png_jmpbuf(png)))
  {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Level 9 is zlib's smallest and slowest setting.
  png_set_compression_level(png, 9);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
  png_write_info(png, info);
  png_write_rows(png, rows, png_uint_32(height));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

} // namespace

bool WritePng(const std::string& path, const Canvas& canvas, RowFilters filters)
{
  std::vector<uint8_t> pixels = canvas.ToRgba8();
  // The row pointers point into pixels, which outlives WriteRows. Each row is PixelWidth × 4
  // bytes. The pixel size is used, not the unit size.
  std::vector<png_bytep> rows(size_t(canvas.PixelHeight()));
  for (int y = 0; y < canvas.PixelHeight(); ++y)
    rows[size_t(y)] = pixels.data() + size_t(y) * canvas.PixelWidth() * 4;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file)
  {
    std::perror(path.c_str());
    return false;
  }
  const bool written = WriteRows(file, canvas.PixelWidth(), canvas.PixelHeight(), rows.data(),
                                 filters == RowFilters::kNone ? PNG_FILTER_NONE : PNG_ALL_FILTERS);
  // The close is checked too, because buffered bytes can fail only when they are flushed.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed)
    std::fprintf(stderr, "%s: cannot write the picture\n", path.c_str());
  return written && closed;
}

} // namespace art
