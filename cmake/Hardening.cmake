# The hardening of Debian's own package builds (dpkg-buildflags with
# hardening=+all), for every target of the project: checked string and
# memory functions, stack protection, a position-independent executable, and
# a read-only relocation table resolved at start-up. lintian checks the
# package's binaries for each of them.
option(ABACINO_HARDENING "Build with the hardening flags of Debian's packages" ON)

if(ABACINO_HARDENING)
  # glibc's checked functions need the optimizer; a Debug build (-O0) would
  # only warn about them. Debian passes level 2.
  set(optimized $<NOT:$<CONFIG:Debug>>)
  add_compile_options($<${optimized}:-U_FORTIFY_SOURCE> $<${optimized}:-D_FORTIFY_SOURCE=2>
                      -fstack-protector-strong -Wformat -Werror=format-security)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()
