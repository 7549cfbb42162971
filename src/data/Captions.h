#pragma once
#include <string>

#include "data/DataManager.h"

namespace eng {
class Text;
class RichText;
}  // namespace eng

// The caption lookup in the language tables, for every layer that shows text: markers resolved
// ("<BR>", "|", "LEVELID"), a missing row or cell shows the key and is reported once.
namespace captions {

// The text of `key` in `column` of `table`.
std::string Lookup(const ConfigTable& table, const std::string& key, const std::string& column, const std::string& LEVELID);
// The English text of `key` (login captions from their own table).
std::string English(const std::string& key, const std::string& LEVELID = "", bool isLoginData = false);
// Size, gradient and outline from the key's style row, which is returned (null when missing).
const ConfigRow* ApplyStyle(const std::string& key, eng::Text& text);
// A styled caption in `column`: its text, its style row, then the face, spacing and softness.
void ApplyStyled(const std::string& key, eng::RichText& text, const std::string& column, const std::string& LEVELID);

}  // namespace captions
