// Shared libraries that FLTK calls on but the program seldom or never needs
// are opened the first time they are called, not when the program starts,
// and one is not used at all. Each library the loader opens at start costs
// time and memory at every start, and the strip itself needs none of these:
//
// - The font libraries load the first time FLTK draws or measures text.
//   FLTK calls Xft, and Xft brings fontconfig, FreeType, libpng, zlib,
//   brotli and expat: eight libraries, which cost about a millisecond and a
//   few hundred KiB at every start, while the strip draws no text. A menu,
//   the calendar's buttons or a message box load them, in a few
//   milliseconds, when first shown.
// - Xcursor, which FLTK calls only for a cursor made from an image, which
//   this program never sets.
// - The maths library, which only FLTK's drawing of arcs, curves and
//   symbols, its font sizes and its colour ramps call: the strip and the
//   calendar draw none of them, the menu and the message boxes do.
// - Xdbe (in Xext), for FLTK's double-buffered windows, and Xrender, for
//   its images with an alpha channel: only the menu, the dialogs and the
//   file chooser use them, and Xft needs Xrender anyway.
// - XFixes, which FLTK asks the server for only to hear of every change of
//   the primary selection and of the clipboard made by any program on the
//   desktop, for Fl::add_clipboard_notify. This program watches no
//   clipboard, so FLTK is told the server has no XFixes: it then asks
//   nothing at start (two round trips), and the server no longer wakes the
//   program whenever text is selected anywhere. Copying and pasting do not
//   use it.
//
// The functions FLTK uses are defined here and forward to the libraries,
// opened on the first call; the linker then finds no other use of them and
// leaves them out of the program's list of libraries (--as-needed). The
// declarations come from the libraries' own headers, so a definition that
// did not match would not compile.

#include <X11/Xcursor/Xcursor.h>
#include <X11/Xft/Xft.h>
#include <X11/extensions/Xdbe.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/Xrender.h>
#include <fontconfig/fontconfig.h>

#include <dlfcn.h>

#include <math.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

// A program that cannot draw its menu has nothing sensible to fall back on;
// the package depends on these libraries, so this takes a broken install.
void* openLibrary(const char* name)
{
    void* library = dlopen(name, RTLD_NOW | RTLD_GLOBAL);
    if (!library) {
        std::fprintf(stderr, "abacino: cannot load %s: %s\n", name, dlerror());
        std::exit(1);
    }
    return library;
}

void* xft()
{
    static void* const library = openLibrary("libXft.so.2");
    return library;
}

void* fontconfig()
{
    static void* const library = openLibrary("libfontconfig.so.1");
    return library;
}

void* xcursor()
{
    static void* const library = openLibrary("libXcursor.so.1");
    return library;
}

void* maths()
{
    static void* const library = openLibrary("libm.so.6");
    return library;
}

void* xext()
{
    static void* const library = openLibrary("libXext.so.6");
    return library;
}

void* xrender()
{
    static void* const library = openLibrary("libXrender.so.1");
    return library;
}

template <typename Function>
Function* find(void* library, const char* name)
{
    void* address = dlsym(library, name);
    if (!address) {
        std::fprintf(stderr, "abacino: a shared library has no %s\n", name);
        std::exit(1);
    }
    return reinterpret_cast<Function*>(address);
}

} // namespace

// One forwarding definition: the real function is looked up once.
#define ABACINO_FORWARD(library, result, name, parameters, arguments)                                                  \
    extern "C" result name parameters                                                                                  \
    {                                                                                                                  \
        static const auto real = find<decltype(name)>(library(), #name);                                               \
        return real arguments;                                                                                         \
    }

ABACINO_FORWARD(fontconfig, void, FcMatrixRotate, (FcMatrix * m, double c, double s), (m, c, s))
ABACINO_FORWARD(fontconfig, FcBool, FcPatternAddDouble, (FcPattern * p, const char* object, double d), (p, object, d))
ABACINO_FORWARD(fontconfig, FcBool, FcPatternAddInteger, (FcPattern * p, const char* object, int i), (p, object, i))
ABACINO_FORWARD(fontconfig, FcBool, FcPatternAddMatrix, (FcPattern * p, const char* object, const FcMatrix* s),
                (p, object, s))
ABACINO_FORWARD(fontconfig, FcBool, FcPatternAddString, (FcPattern * p, const char* object, const FcChar8* s),
                (p, object, s))
ABACINO_FORWARD(fontconfig, FcPattern*, FcPatternCreate, (void), ())
ABACINO_FORWARD(fontconfig, void, FcPatternDestroy, (FcPattern * p), (p))
ABACINO_FORWARD(fontconfig, FcBool, FcUtf8Len, (const FcChar8* string, int len, int* nchar, int* wchar),
                (string, len, nchar, wchar))
ABACINO_FORWARD(fontconfig, int, FcUtf8ToUcs4, (const FcChar8* source, FcChar32* destination, int len),
                (source, destination, len))
ABACINO_FORWARD(fontconfig, FcPattern*, FcPatternVaBuild, (FcPattern * p, va_list va), (p, va))

ABACINO_FORWARD(xft, void, XftDrawChange, (XftDraw * draw, Drawable drawable), (draw, drawable))
ABACINO_FORWARD(xft, XftDraw*, XftDrawCreate, (Display * display, Drawable drawable, Visual* visual, Colormap colormap),
                (display, drawable, visual, colormap))
ABACINO_FORWARD(xft, Bool, XftDrawSetClip, (XftDraw * draw, Region region), (draw, region))
ABACINO_FORWARD(xft, void, XftDrawString32,
                (XftDraw * draw, const XftColor* color, XftFont* font, int x, int y, const FcChar32* string, int len),
                (draw, color, font, x, y, string, len))
ABACINO_FORWARD(xft, FcPattern*, XftFontMatch,
                (Display * display, int screen, const FcPattern* pattern, FcResult* result),
                (display, screen, pattern, result))
ABACINO_FORWARD(xft, XftFont*, XftFontOpenPattern, (Display * display, FcPattern* pattern), (display, pattern))
ABACINO_FORWARD(xft, XftFont*, XftFontOpenXlfd, (Display * display, int screen, const char* xlfd),
                (display, screen, xlfd))
ABACINO_FORWARD(xft, void, XftTextExtents32,
                (Display * display, XftFont* font, const FcChar32* string, int len, XGlyphInfo* extents),
                (display, font, string, len, extents))

ABACINO_FORWARD(xcursor, XcursorImage*, XcursorImageCreate, (int width, int height), (width, height))
ABACINO_FORWARD(xcursor, void, XcursorImageDestroy, (XcursorImage * image), (image))
ABACINO_FORWARD(xcursor, Cursor, XcursorImageLoadCursor, (Display * display, const XcursorImage* image),
                (display, image))

// The maths functions have overloads for float in C++, so the type is the
// one spelled here; a definition that did not match the C declaration would
// not compile, as two functions of one name cannot both have C linkage.
#define ABACINO_FORWARD_DOUBLE(result, name, parameters, arguments)                                                    \
    extern "C" result name parameters                                                                                  \
    {                                                                                                                  \
        static const auto real = find<result parameters>(maths(), #name);                                             \
        return real arguments;                                                                                         \
    }

ABACINO_FORWARD_DOUBLE(double, acos, (double x), (x))
ABACINO_FORWARD_DOUBLE(double, log, (double x), (x))
ABACINO_FORWARD_DOUBLE(double, pow, (double x, double y), (x, y))
ABACINO_FORWARD_DOUBLE(void, sincos, (double x, double* s, double* c), (x, s, c))
ABACINO_FORWARD_DOUBLE(double, sqrt, (double x), (x))

#undef ABACINO_FORWARD_DOUBLE

ABACINO_FORWARD(xext, XdbeBackBuffer, XdbeAllocateBackBufferName,
                (Display * display, Window window, XdbeSwapAction action), (display, window, action))
ABACINO_FORWARD(xext, Status, XdbeDeallocateBackBufferName, (Display * display, XdbeBackBuffer buffer),
                (display, buffer))
ABACINO_FORWARD(xext, void, XdbeFreeVisualInfo, (XdbeScreenVisualInfo * info), (info))
ABACINO_FORWARD(xext, XdbeScreenVisualInfo*, XdbeGetVisualInfo, (Display * display, Drawable* screens, int* count),
                (display, screens, count))
ABACINO_FORWARD(xext, Status, XdbeQueryExtension, (Display * display, int* major, int* minor),
                (display, major, minor))
ABACINO_FORWARD(xext, Status, XdbeSwapBuffers, (Display * display, XdbeSwapInfo* swaps, int count),
                (display, swaps, count))

ABACINO_FORWARD(xrender, void, XRenderComposite,
                (Display * display, int op, Picture source, Picture mask, Picture destination, int sourceX,
                 int sourceY, int maskX, int maskY, int destinationX, int destinationY, unsigned int width,
                 unsigned int height),
                (display, op, source, mask, destination, sourceX, sourceY, maskX, maskY, destinationX, destinationY,
                 width, height))
ABACINO_FORWARD(xrender, Picture, XRenderCreatePicture,
                (Display * display, Drawable drawable, const XRenderPictFormat* format, unsigned long mask,
                 const XRenderPictureAttributes* attributes),
                (display, drawable, format, mask, attributes))
ABACINO_FORWARD(xrender, XRenderPictFormat*, XRenderFindStandardFormat, (Display * display, int format),
                (display, format))
ABACINO_FORWARD(xrender, XRenderPictFormat*, XRenderFindVisualFormat, (Display * display, const Visual* visual),
                (display, visual))
ABACINO_FORWARD(xrender, void, XRenderFreePicture, (Display * display, Picture picture), (display, picture))
ABACINO_FORWARD(xrender, Bool, XRenderQueryExtension, (Display * display, int* eventBase, int* errorBase),
                (display, eventBase, errorBase))
ABACINO_FORWARD(xrender, void, XRenderSetPictureClipRegion, (Display * display, Picture picture, Region region),
                (display, picture, region))

#undef ABACINO_FORWARD

// No XFixes, as far as FLTK knows; it then never selects the selections'
// events, so the second function is not reached.
extern "C" Bool XFixesQueryExtension(Display*, int*, int*)
{
    return False;
}

extern "C" void XFixesSelectSelectionInput(Display*, Window, Atom, unsigned long) {}

// Xft's XftFontOpen takes its pattern as variable arguments, which cannot be
// passed on; it is made here the way Xft makes it.
extern "C" XftFont* XftFontOpen(Display* display, int screen, ...)
{
    va_list arguments;
    va_start(arguments, screen);
    FcPattern* pattern = FcPatternVaBuild(nullptr, arguments);
    va_end(arguments);
    if (!pattern)
        return nullptr;
    FcResult result{};
    FcPattern* match = XftFontMatch(display, screen, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return nullptr;
    XftFont* font = XftFontOpenPattern(display, match);
    if (!font)
        FcPatternDestroy(match);
    return font;
}
