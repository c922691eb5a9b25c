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
include(FindPackageHandleStandardArgs)

find_path(FLTK13_INCLUDE_DIR FL/Fl.H PATH_SUFFIXES fltk)
find_library(FLTK13_LIBRARY NAMES fltk)
find_library(FLTK13_IMAGES_LIBRARY NAMES fltk_images)

if(FLTK13_INCLUDE_DIR AND EXISTS "${FLTK13_INCLUDE_DIR}/FL/Enumerations.H")
  file(STRINGS "${FLTK13_INCLUDE_DIR}/FL/Enumerations.H" _fltk13_version_lines
       REGEX "^#define FL_(MAJOR|MINOR|PATCH)_VERSION[ \t]+[0-9]+")
  foreach(_part MAJOR MINOR PATCH)
    string(REGEX REPLACE ".*#define FL_${_part}_VERSION[ \t]+([0-9]+).*" "\\1"
           _fltk13_${_part} "${_fltk13_version_lines}")
  endforeach()
  set(FLTK13_VERSION "${_fltk13_MAJOR}.${_fltk13_MINOR}.${_fltk13_PATCH}")
endif()

find_package_handle_standard_args(FLTK13
  REQUIRED_VARS FLTK13_LIBRARY FLTK13_IMAGES_LIBRARY FLTK13_INCLUDE_DIR
  VERSION_VAR FLTK13_VERSION)

if(FLTK13_FOUND AND NOT TARGET FLTK13::fltk)
  find_package(X11 REQUIRED)
  add_library(FLTK13::fltk UNKNOWN IMPORTED GLOBAL)
  set_target_properties(FLTK13::fltk PROPERTIES
    IMPORTED_LOCATION "${FLTK13_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${FLTK13_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES X11::X11)
  add_library(FLTK13::images UNKNOWN IMPORTED GLOBAL)
  set_target_properties(FLTK13::images PROPERTIES
    IMPORTED_LOCATION "${FLTK13_IMAGES_LIBRARY}"
    INTERFACE_LINK_LIBRARIES FLTK13::fltk)
endif()
mark_as_advanced(FLTK13_INCLUDE_DIR FLTK13_LIBRARY FLTK13_IMAGES_LIBRARY)
