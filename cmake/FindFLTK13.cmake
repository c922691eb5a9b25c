# Finds FLTK 1.3's headers and libraries directly.
#
# Debian's FLTK ships a CMake package file that names /usr/bin/fluid, FLTK's
# interface builder, which libfltk1.3-dev does not install; CMake then refuses
# the whole package (its FLTK_SKIP_FLUID escape no longer works with CMake's
# newer variable names). Nothing here uses fluid, so the headers and libraries
# are looked up the way any library is, and two imported targets are made:
#
#   FLTK13::fltk     the toolkit (windows, widgets, the menu, the dialogs)
#   FLTK13::images   FLTK's image readers, on top of the toolkit
#
# With ABACINO_STATIC_FLTK (the default) the targets are FLTK's static
# libraries, libfltk.a and libfltk_images.a, with the libraries they call on
# named as their dependencies. A program linked with them loads about a third
# fewer shared libraries at start-up and carries only the parts of FLTK it
# uses.
include(FindPackageHandleStandardArgs)

option(ABACINO_STATIC_FLTK "Link FLTK's static libraries into the program" ON)

find_path(FLTK13_INCLUDE_DIR FL/Fl.H PATH_SUFFIXES fltk)
# The static and the shared libraries are kept apart in the cache, so that
# switching the option in an existing build folder takes effect.
find_library(FLTK13_STATIC_LIBRARY NAMES libfltk.a)
find_library(FLTK13_STATIC_IMAGES_LIBRARY NAMES libfltk_images.a)
find_library(FLTK13_SHARED_LIBRARY NAMES fltk)
find_library(FLTK13_SHARED_IMAGES_LIBRARY NAMES fltk_images)
if(ABACINO_STATIC_FLTK)
  set(FLTK13_LIBRARY "${FLTK13_STATIC_LIBRARY}")
  set(FLTK13_IMAGES_LIBRARY "${FLTK13_STATIC_IMAGES_LIBRARY}")
else()
  set(FLTK13_LIBRARY "${FLTK13_SHARED_LIBRARY}")
  set(FLTK13_IMAGES_LIBRARY "${FLTK13_SHARED_IMAGES_LIBRARY}")
endif()

if(FLTK13_INCLUDE_DIR AND EXISTS "${FLTK13_INCLUDE_DIR}/FL/Enumerations.H")
  file(STRINGS "${FLTK13_INCLUDE_DIR}/FL/Enumerations.H" _fltk13_version_lines
       REGEX "^#define FL_(MAJOR|MINOR|PATCH)_VERSION[ \t]+[0-9]+")
  foreach(_part MAJOR MINOR PATCH)
    string(REGEX REPLACE ".*#define FL_${_part}_VERSION[ \t]+([0-9]+).*" "\\1"
           _fltk13_${_part} "${_fltk13_version_lines}")
  endforeach()
  set(FLTK13_VERSION "${_fltk13_MAJOR}.${_fltk13_MINOR}.${_fltk13_PATCH}")
endif()

# Debian's libfltk.a is built with Xft, Xrender, Xcursor, Xfixes, Xext and
# Xinerama (fltk-config --ldstaticflags lists them); its image readers call
# libpng, libjpeg and zlib. Their -dev packages are in scripts/packages.sh.
set(_fltk13_static_deps_found TRUE)
if(ABACINO_STATIC_FLTK)
  find_package(X11)
  find_package(Fontconfig)
  find_package(PNG)
  find_package(JPEG)
  find_package(ZLIB)
  foreach(_part Xft Xrender Xcursor Xfixes Xext Xinerama)
    if(NOT X11_${_part}_FOUND)
      message(STATUS "FLTK13: the static FLTK needs lib${_part} (Debian: lib${_part}-dev, lower case)")
      set(_fltk13_static_deps_found FALSE)
    endif()
  endforeach()
  if(NOT Fontconfig_FOUND OR NOT PNG_FOUND OR NOT JPEG_FOUND OR NOT ZLIB_FOUND)
    set(_fltk13_static_deps_found FALSE)
  endif()
endif()

find_package_handle_standard_args(FLTK13
  REQUIRED_VARS FLTK13_LIBRARY FLTK13_IMAGES_LIBRARY FLTK13_INCLUDE_DIR _fltk13_static_deps_found
  VERSION_VAR FLTK13_VERSION)

if(FLTK13_FOUND AND NOT TARGET FLTK13::fltk)
  find_package(X11 REQUIRED)
  set(_fltk13_deps X11::X11)
  set(_fltk13_images_deps FLTK13::fltk)
  if(ABACINO_STATIC_FLTK)
    find_package(Threads REQUIRED)
    set(_fltk13_deps X11::Xft Fontconfig::Fontconfig X11::Xrender X11::Xcursor X11::Xfixes X11::Xext
        X11::Xinerama X11::X11 Threads::Threads ${CMAKE_DL_LIBS} m)
    set(_fltk13_images_deps FLTK13::fltk PNG::PNG JPEG::JPEG ZLIB::ZLIB)
  endif()
  add_library(FLTK13::fltk UNKNOWN IMPORTED GLOBAL)
  set_target_properties(FLTK13::fltk PROPERTIES
    IMPORTED_LOCATION "${FLTK13_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${FLTK13_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES "${_fltk13_deps}")
  add_library(FLTK13::images UNKNOWN IMPORTED GLOBAL)
  set_target_properties(FLTK13::images PROPERTIES
    IMPORTED_LOCATION "${FLTK13_IMAGES_LIBRARY}"
    INTERFACE_LINK_LIBRARIES "${_fltk13_images_deps}")
endif()
mark_as_advanced(FLTK13_INCLUDE_DIR FLTK13_STATIC_LIBRARY FLTK13_STATIC_IMAGES_LIBRARY FLTK13_SHARED_LIBRARY
                 FLTK13_SHARED_IMAGES_LIBRARY)
