#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A file of the game's shipped assets, as text ("Data/SystemConfig.txt").
inline std::string ShippedText(const std::string& path) {
    std::ifstream in(std::filesystem::path(BG_ASSET_DIR) / path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
