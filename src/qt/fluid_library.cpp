/*
 * Loads FluidSynth at run time and fills a table of function pointers, all or nothing: one missing
 * function fails the opening.
 */
#include "qt/fluid_library.h"

#include <dlfcn.h>

#ifndef HOLON_FLUIDSYNTH_LIBRARY
#define HOLON_FLUIDSYNTH_LIBRARY "libfluidsynth.so.3"
#endif

namespace holon::qt {

std::unique_ptr<FluidLibrary> FluidLibrary::open(std::string* error) {
  void* handle = dlopen(HOLON_FLUIDSYNTH_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    if (error) *error = dlerror();
    return nullptr;
  }
  auto lib = std::make_unique<FluidLibrary>();
// The listed name is both the member and the symbol looked up, so fluid_free fills
// lib->fluid_free; a name added to the list becomes required here.
#define HOLON_FLUID_FIND(name)                                                 \
  lib->name = reinterpret_cast<decltype(lib->name)>(dlsym(handle, #name));     \
  if (!lib->name) {                                                            \
    if (error) *error = std::string(HOLON_FLUIDSYNTH_LIBRARY ": no ") + #name; \
    return nullptr;                                                            \
  }
  HOLON_FLUID_FUNCTIONS(HOLON_FLUID_FIND)
#undef HOLON_FLUID_FIND
  return lib;
}

}  // namespace holon::qt
