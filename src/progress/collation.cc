#include "progress/collation.h"

std::string languageOfLocale(std::string_view locale) {
  std::string language(locale.substr(0, locale.find_first_of(".@")));
  for (char& c : language) {
    if (c == '-') c = '_';
  }
  return language == "C" || language == "POSIX" ? std::string() : language;
}
