// shared_library.h — a shared library loaded when it is first wanted: dlopen once, dlsym of each function.
#pragma once

#include <dlfcn.h>

#include <string>

// Takes the function `name` from `handle` into `function`; on a miss `error` says "SHOWN has no NAME".
template <typename Function>
bool TakeSymbol(void* handle, const char* shown, const char* name, Function& function, std::string& error) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (function == nullptr) error = std::string(shown) + " has no " + name;
    return function != nullptr;
}

// The table of `file`'s functions, filled by `takeAll` the first time it is asked for; every later call gives
// the same table, or the same reason ("cannot load SHOWN: ..." or what `takeAll` said) with null. `global`
// opens it RTLD_GLOBAL, for a library whose own plug-ins look their symbols up in it.
template <typename Table>
const Table* LoadSharedLibraryOnce(const char* file, const char* shown, bool global,
                                   bool (*takeAll)(void* handle, Table& table, std::string& error),
                                   std::string& error) {
    struct Loaded {
        bool tried = false;
        bool ok = false;
        std::string error;
        Table table{};
    };
    static Loaded loaded;
    if (!loaded.tried) {
        loaded.tried = true;
        void* handle = dlopen(file, RTLD_NOW | (global ? RTLD_GLOBAL : RTLD_LOCAL));
        if (handle == nullptr) {
            const char* reason = dlerror();
            loaded.error = std::string("cannot load ") + shown + ": " + (reason != nullptr ? reason : "not found");
        } else {
            loaded.ok = takeAll(handle, loaded.table, loaded.error);
        }
    }
    if (!loaded.ok) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.table;
}
