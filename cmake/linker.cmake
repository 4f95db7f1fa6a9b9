# The linker of every program of the build: the fastest at hand (the sanitizer
# test executables are large) of those whose programs the loader starts. Some
# linkers lay out a program so that the loader refuses it, depending on the
# program's thread-local data; cmake/linker_probe.cpp is built with each
# candidate, with the sanitizers when the build uses them (their run-time brings
# thread-local data of its own), and run.
include(CheckCXXSourceRuns)

file(READ ${CMAKE_CURRENT_LIST_DIR}/linker_probe.cpp tl_linker_probe)
set(tl_probe_options "")
set(tl_probe_suffix "")
if(TL_SANITIZE OR TL_BUILD_FUZZ)
  set(tl_probe_options -fsanitize=address,undefined)
  set(tl_probe_suffix _SANITIZED)
endif()

# Sets the cached `var` when the probe linked with the options starts.
function(tl_probe_link var)
  set(CMAKE_REQUIRED_FLAGS "${tl_probe_options}")
  set(CMAKE_REQUIRED_LINK_OPTIONS ${ARGN} ${tl_probe_options})
  check_cxx_source_runs("${tl_linker_probe}" ${var})
endfunction()

find_program(TL_MOLD ld.mold)
find_program(TL_LLD ld.lld)
set(TL_LINKER "")
foreach(linker mold lld)
  string(TOUPPER ${linker} name)
  if(TL_${name})
    tl_probe_link(TL_${name}_PROGRAMS_START${tl_probe_suffix} -fuse-ld=${linker})
    if(TL_${name}_PROGRAMS_START${tl_probe_suffix})
      set(TL_LINKER ${linker})
      break()
    endif()
  endif()
endforeach()
set(tl_linker_option "")
if(TL_LINKER)
  set(tl_linker_option -fuse-ld=${TL_LINKER})
  add_link_options(${tl_linker_option})
else()
  tl_probe_link(TL_DEFAULT_LINKER_PROGRAMS_START${tl_probe_suffix})
  if(NOT TL_DEFAULT_LINKER_PROGRAMS_START${tl_probe_suffix})
    message(FATAL_ERROR "No linker at hand makes programs that start: see the probe's "
                        "output in ${CMAKE_BINARY_DIR}/CMakeFiles/CMakeError.log")
  endif()
endif()
if(TL_LINKER)
  message(STATUS "Linker of the programs: ${TL_LINKER}")
else()
  message(STATUS "Linker of the programs: the compiler's default")
endif()

# Packed relative relocations: the loader applies the program's tens of
# thousands of relative relocations from a compact table at start-up. Only
# where a program linked so also starts (some linkers write the table without
# the C library's version mark, and the loader then refuses the program) and
# the linker knows the option (one that does not only warns).
tl_probe_link(TL_PACKED_RELOCS_START${tl_probe_suffix} ${tl_linker_option}
              -Wl,-z,pack-relative-relocs -Wl,--fatal-warnings)
if(TL_PACKED_RELOCS_START${tl_probe_suffix})
  add_link_options(-Wl,-z,pack-relative-relocs)
elseif(TL_LINKER AND NOT TL_SANITIZE)
  # The fast linker cannot write the table as the loader wants it: in the
  # optimised builds the program alone is linked by the GNU linker, which can
  # (a second or two; the test executables keep the fast linker).
  tl_probe_link(TL_PACKED_RELOCS_START_BFD${tl_probe_suffix} -fuse-ld=bfd
                -Wl,-z,pack-relative-relocs -Wl,--fatal-warnings)
  if(TL_PACKED_RELOCS_START_BFD${tl_probe_suffix})
    set(TL_PROGRAM_LINK_OPTIONS -fuse-ld=bfd -Wl,-z,pack-relative-relocs)
  endif()
endif()
