#include "ui/translated.h"

#include <map>
#include <string>
#include <utility>

#include "formats/i18n/translate.h"

namespace velmora::ui {

const char* Translated(const char* castellano) {
  if (InterfaceLanguage() == Language::Castellano) return castellano;
  // One copy per language and text, kept: the toolkits may hold the pointer.
  static std::map<std::pair<Language, std::string>, std::string> shown;
  const auto key = std::make_pair(InterfaceLanguage(), std::string(castellano));
  auto it = shown.find(key);
  if (it == shown.end()) it = shown.emplace(key, Tr(castellano)).first;
  return it->second.c_str();
}

}  // namespace velmora::ui
