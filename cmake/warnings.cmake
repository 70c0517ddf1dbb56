# The warnings every target of the project is built with, as an interface target that the
# top-level list links to each of them (holon_apply_warnings), so no flag is set globally.
add_library(holon_warnings INTERFACE)
target_compile_options(holon_warnings INTERFACE
  -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-qual -Wformat=2
  -Wimplicit-fallthrough -Wmissing-declarations)
if(HOLON_WERROR)
  target_compile_options(holon_warnings INTERFACE -Werror)
endif()

# Links holon_warnings to every library and program defined in `dir` and below.
function(holon_apply_warnings dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      target_link_libraries(${t} PRIVATE holon_warnings)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    holon_apply_warnings(${sub})
  endforeach()
endfunction()
