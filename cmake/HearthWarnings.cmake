# Compiler warnings, given to each of the project's own targets rather than to the whole directory
# tree, so that nothing found on the system is built with them. HEARTH_WERROR=ON (CI) makes them
# errors. Past -Wall -Wextra -Wpedantic: shadowed names, casts that lose qualifiers or alignment or
# hide in C syntax, base classes without a virtual destructor, hidden or unmarked overrides, stray
# semicolons and repeated declarations; GCC adds repeated conditions and identical branches.
set(HEARTH_WARNING_FLAGS
  -Wall -Wextra -Wpedantic
  -Wshadow -Wold-style-cast -Wcast-qual -Wcast-align -Wnon-virtual-dtor -Woverloaded-virtual
  -Wsuggest-override -Wextra-semi -Wredundant-decls -Wimplicit-fallthrough -Wmisleading-indentation
  "$<$<CXX_COMPILER_ID:GNU>:-Wduplicated-cond;-Wduplicated-branches;-Wlogical-op>"
  "$<$<BOOL:${HEARTH_WERROR}>:-Werror>")

# The warnings on one target.
function(hearth_warnings target)
  target_compile_options(${target} PRIVATE ${HEARTH_WARNING_FLAGS})
endfunction()

# The warnings on every target built from source in `folder` and the folders below it; the top
# level calls it once every folder is read (cmake_language DEFER), so a new target needs nothing.
function(hearth_warnings_below folder)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      hearth_warnings(${target})
    endif()
  endforeach()
  get_property(folders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(below IN LISTS folders)
    hearth_warnings_below(${below})
  endforeach()
endfunction()
