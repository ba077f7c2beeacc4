#include "app/vector/cairo_library.h"

#include <dlfcn.h>

#include <mutex>

namespace {

TCairoLibrary* Load()
{
    void* handle = dlopen("libcairo.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    static TCairoLibrary library;
    bool found = true;
#define VELMORA_CAIRO_FIND(name)                                                                                       \
    library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, #name));                                     \
    found = found && library.name != nullptr;
    VELMORA_CAIRO_FUNCTIONS(VELMORA_CAIRO_FIND)
#undef VELMORA_CAIRO_FIND
    // The handle stays open for the program's life: the font face made from it is kept as long.
    return found ? &library : nullptr;
}

} // namespace

const TCairoLibrary* LoadedCairo()
{
    static std::once_flag loaded;
    static const TCairoLibrary* library = nullptr;
    std::call_once(loaded, [] { library = Load(); });
    return library;
}
