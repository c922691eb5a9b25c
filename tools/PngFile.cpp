/*
 * Enlarges a bitmap, packs its pixels into RGB or RGBA rows and has libpng encode them into a byte
 * vector. Only a finished encoding goes on to writeOutputFile, so a libpng error leaves the output
 * path untouched. The callbacks reach the error text and the vector through pointers that encode
 * registers with libpng.
 */
#include "tools/PngFile.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "display/Enlarge.h"
#include "tools/OutputFile.h"

namespace {

// libpng reports errors by longjmp; the handler below turns that into a
// return through setjmp in writePng.
void onPngError(png_structp png, png_const_charp message)
{
    // The string belongs to writePng, outside the frames the jump abandons, so the message
    // survives it.
    auto* text = static_cast<std::string*>(png_get_error_ptr(png));
    *text = message;
    // libpng requires that an error handler does not return.
    png_longjmp(png, 1);
}

// Without a handler of its own, libpng would print warnings on stderr.
void onPngWarning(png_structp, png_const_charp)
{
}

// The file is made in memory and put in place whole by writeOutputFile.
void onPngWrite(png_structp png, png_bytep data, png_size_t length)
{
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + length);
}

void onPngFlush(png_structp)
{
}

// Borrows its pointers, which must outlive encode. The rows lie end to end, height times rowBytes
// bytes without padding.
struct PngJob {
    std::vector<std::uint8_t>* bytes;
    png_uint_32 width;
    png_uint_32 height;
    int colourType;
    std::size_t rowBytes;
    const png_byte* rows;
};

// Kept apart from its caller so that nothing but libpng's own state lives
// across the setjmp.
bool encode(const PngJob& job, std::string& error)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A null png leaves info null as well, so one test covers both failures.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "out of memory";
        return false;
    }
    // The first pass gives 0; a later libpng error returns here with 1, the text already in error.
    // Neither png nor info is assigned after this point, so both are still valid to destroy.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, job.bytes, onPngWrite, onPngFlush);
    png_set_IHDR(png, info, job.width, job.height, 8, job.colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (png_uint_32 y = 0; y < job.height; ++y)
        png_write_row(png, job.rows + y * job.rowBytes);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

Outcome writePng(const std::string& path, const Bitmap& picture, int scale, const std::vector<std::uint8_t>* alpha)
{
    // The scale counts twice, once for each direction: 54 x 24 at scale 2 is 5184 pixels. The
    // limit is tested before the large buffers are made.
    const long long pixels = static_cast<long long>(picture.width()) * picture.height() * scale * scale;
    if (scale < 1 || pixels > largestPngPixels)
        return fail("Cannot write " + path + ": the picture would have more than " + std::to_string(largestPngPixels)
                    + " pixels");
    // The pixels are enlarged as the windows enlarge them.
    Bitmap enlarged;
    enlarge(picture, scale, enlarged);
    const int w = enlarged.width();
    const int h = enlarged.height();
    const int channels = alpha ? 4 : 3;
    std::vector<png_byte> rows(static_cast<std::size_t>(w) * static_cast<std::size_t>(h)
                               * static_cast<std::size_t>(channels));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // alpha keeps the size of the original picture, so its index is scaled back: at scale
            // 3, column 7 reads column 2.
            const int px = x / scale;
            const int py = y / scale;
            const Pixel p = enlarged.pixel(x, y);
            png_byte* out =
                &rows[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x))
                      * static_cast<std::size_t>(channels)];
            out[0] = redOf(p);
            out[1] = greenOf(p);
            out[2] = blueOf(p);
            if (alpha)
                out[3] = (*alpha)[static_cast<std::size_t>(py) * static_cast<std::size_t>(picture.width())
                                  + static_cast<std::size_t>(px)];
        }
    }

    std::vector<std::uint8_t> bytes;
    const PngJob job{&bytes,
                     static_cast<png_uint_32>(w),
                     static_cast<png_uint_32>(h),
                     alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                     static_cast<std::size_t>(w) * static_cast<std::size_t>(channels),
                     rows.data()};
    std::string pngError;
    if (!encode(job, pngError))
        return fail("Cannot write " + path + ": " + pngError);
    return writeOutputFile(path, bytes);
}
