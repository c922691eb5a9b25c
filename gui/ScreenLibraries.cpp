// FLTK asks the Xinerama library where the screens are and the RandR
// library when they change, both at start. Each library the loader maps
// costs memory and time at every start (Xinerama brings Xext; RandR brings
// Xext and Xrender), for two and four small requests; here the program asks
// them itself (ScreenQueries.cpp) and the libraries are never mapped.
//
// - Xinerama's two functions are defined here, so the linker finds FLTK's
//   calls answered and leaves the library off the program's list
//   (--as-needed).
// - FLTK opens the RandR library itself (dlopen of "libXrandr.so.2") and
//   looks its functions up by name. The program is linked with
//   --wrap=dlopen,--wrap=dlsym, which sends the calls of the program's own
//   objects (FLTK's static ones among them, no shared library's) here: the
//   RandR library is answered with a handle of the program's own, whose
//   functions are those of ScreenQueries.cpp. Any other library is opened
//   as ever.

#include "ScreenQueries.h"

#include <X11/extensions/Xinerama.h>

#include <dlfcn.h>

#include <cstddef>
#include <cstring>

static_assert(sizeof(XineramaScreenInfo) == sizeof(screens::XineramaScreen));
static_assert(offsetof(XineramaScreenInfo, x_org) == offsetof(screens::XineramaScreen, left));
static_assert(offsetof(XineramaScreenInfo, height) == offsetof(screens::XineramaScreen, height));

extern "C" Bool XineramaIsActive(Display* display)
{
    return screens::xineramaIsActive(display);
}

extern "C" XineramaScreenInfo* XineramaQueryScreens(Display* display, int* number)
{
    return reinterpret_cast<XineramaScreenInfo*>(screens::xineramaQueryScreens(display, number));
}

namespace {

// The handle that stands for the RandR library: an address no library has.
char randrHandle;

bool isRandr(const char* name)
{
    return name && (std::strcmp(name, "libXrandr.so.2") == 0 || std::strcmp(name, "libXrandr.so") == 0);
}

// The functions FLTK looks up in it, by the names it asks for.
struct Named {
    const char* name;
    void* function;
};
const Named randrFunctions[] = {
    {"XRRQueryExtension", reinterpret_cast<void*>(&screens::randrQueryExtension)},
    {"XRRSelectInput", reinterpret_cast<void*>(&screens::randrSelectInput)},
    {"XRRUpdateConfiguration", reinterpret_cast<void*>(&screens::randrUpdateConfiguration)},
    {"XRRSizes", reinterpret_cast<void*>(&screens::randrSizes)},
};

} // namespace

extern "C" void* __real_dlopen(const char* name, int flags);
extern "C" void* __real_dlsym(void* handle, const char* name);

extern "C" void* __wrap_dlopen(const char* name, int flags)
{
    if (isRandr(name))
        return &randrHandle;
    return __real_dlopen(name, flags);
}

extern "C" void* __wrap_dlsym(void* handle, const char* name)
{
    if (handle != &randrHandle)
        return __real_dlsym(handle, name);
    for (const Named& entry : randrFunctions)
        if (std::strcmp(entry.name, name) == 0)
            return entry.function;
    return nullptr;
}
