#pragma once
#include <string>

namespace plat {

// The folder of the running program; "" when the system does not tell.
std::string ProgramDir();

// Loads the shared module `file` from the program's own folder (or, installed, from
// ../lib/bubblegrove beside it) and returns its symbol `name`. Never from the working
// folder or a search path: only the module built with the program is run. Null, with
// the reason in `error`, when it cannot be loaded. The module stays loaded until exit.
void* LoadModuleSymbol(const std::string& file, const char* name, std::string& error);

// The user's first preferred locale from the environment ("de_DE"): LC_ALL, LC_MESSAGES,
// LANG, then the first of LANGUAGE, without encoding or modifier; "" when none names one.
std::string PreferredLocale();

}  // namespace plat
