/*
 * Shared by both collation back ends: a locale name reduced to its language, and a single key
 * built by appending to an empty text.
 */
#include "progress/collation.h"

#include <algorithm>

std::string languageOfLocale(std::string_view locale) {
  // Cut before any codeset or modifier: "sv-SE.UTF-8" becomes "sv_SE" once dashes are replaced.
  std::string language(locale.substr(0, locale.find_first_of(".@")));
  std::replace(language.begin(), language.end(), '-', '_');
  return language == "C" || language == "POSIX" ? std::string() : language;
}

std::string Collation::sortKey(std::string_view name) const {
  std::string key;
  appendSortKey(key, name);
  return key;
}
