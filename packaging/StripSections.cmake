# Run by `cmake --install` after the programs are installed: with --strip,
# as CPack installs, takes the .comment and .note sections out of each
# program. The install rules set abacino_strip, abacino_programs and
# abacino_bindir just before.
if(NOT CMAKE_INSTALL_DO_STRIP)
  return()
endif()
foreach(program IN LISTS abacino_programs)
  if(IS_ABSOLUTE "${abacino_bindir}")
    set(file "$ENV{DESTDIR}${abacino_bindir}/${program}")
  else()
    set(file "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${abacino_bindir}/${program}")
  endif()
  execute_process(COMMAND "${abacino_strip}" --remove-section=.comment --remove-section=.note "${file}"
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "Cannot take the .comment and .note sections out of ${file}")
  endif()
endforeach()
