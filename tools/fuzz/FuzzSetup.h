#pragma once
#include <filesystem>
#include <string_view>

// What every harness shares: a scratch asset folder that sees the shipped
// content and holds the input, and a quiet log.
namespace fuzz {

// The shipped assets seen through a scratch folder whose "Data/level" is its own;
// made once per process, with the engine, the store and the tables reset for play.
const std::filesystem::path& ScratchAssets();
// Writes the input as level `number`'s file under the scratch folder.
void WriteLevel(int number, std::string_view text);
// A scratch folder of its own for files other than content (the preference file).
const std::filesystem::path& ScratchDir();

}  // namespace fuzz
