/*
 * Finds the program's folder, loads a module from places fixed relative to it, and reads the
 * user's locale from the environment.
 */
#include "platform/posix/PosixSystem.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <cstdlib>

namespace plat {

std::string ProgramDir() {
    std::array<char, 4096> buffer{};
    // readlink adds no terminator, so its returned length bounds the string.
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) return {};
    std::string path(buffer.data(), static_cast<std::size_t>(n));
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

void* LoadModuleSymbol(const std::string& file, const char* name, std::string& error) {
    const std::string dir = ProgramDir();
    if (dir.empty()) {
        error = "the program's folder is unknown";
        return nullptr;
    }
    void* module = nullptr;
    // The first file that exists decides: if it fails to load, the loader's reason is returned and
    // the second place isn't tried.
    for (const std::string& path : {dir + "/" + file, dir + "/../lib/bubblegrove/" + file}) {
        if (access(path.c_str(), F_OK) != 0) continue;
        module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module) break;
        const char* why = dlerror();
        error = why ? why : path + ": cannot be loaded";
        return nullptr;
    }
    if (!module) {
        error = file + " is not beside the program in " + dir;
        return nullptr;
    }
    void* symbol = dlsym(module, name);
    if (!symbol) error = file + " has no " + name;
    return symbol;
}

std::string PreferredLocale() {
    std::string name;
    // The first variable that is set and not empty wins, even when it says "C": LANG=C hides
    // LANGUAGE=de and gives "".
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            name = value;
            break;
        }
    }
    name = name.substr(0, name.find(':'));  // LANGUAGE lists several
    // "de_DE.UTF-8" and "de_DE@euro" both become "de_DE"; a name with neither mark stays whole.
    name = name.substr(0, name.find_first_of(".@"));
    return name == "C" || name == "POSIX" ? std::string() : name;
}

}  // namespace plat
