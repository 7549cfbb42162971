// The table parser on any text, under the names that change its rules, then
// the typed reads the game makes of a table.
#include <cstdint>
#include <string_view>

#include "data/ContentError.h"
#include "data/DataManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the name: the language tables split on "|", the rest on ",".
    static constexpr const char* kNames[] = {"Bubble", "Language", "LanguageLogin", "UserLevelManager"};
    const char* name = kNames[data[0] % 4];
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        const ConfigTable table = DataManager::ParseTable(name, text);
        for (const std::string& key : table.keys) {
            const ConfigRow& row = RequireRow(table, key);
            for (const auto& [column, cell] : row) {
                (void)CellInt(table, key, column);
                (void)CellFloat(table, key, column);
                try {
                    (void)RequireInt(table, key, column);
                } catch (const ContentError&) {
                }
                try {
                    (void)RequireFloat(table, key, column);
                } catch (const ContentError&) {
                }
            }
        }
    } catch (const ContentError&) {
    }
    return 0;
}
