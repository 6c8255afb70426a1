// Collation through Windows's own NLS functions: LCMapStringEx's sort keys with numbers by value
// (SORT_DIGITSASNUMBERS, which CompareStringEx takes too), in the invariant locale where no
// language is chosen.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "progress/collation.h"

struct Collation::State {
  std::wstring locale;  // a locale name that the system knows; "" the invariant locale
};

namespace {

// `text` in UTF-16; bytes that are not UTF-8 become U+FFFD.
std::wstring wideOf(std::string_view text) {
  if (text.empty()) return std::wstring();
  const int length = static_cast<int>(text.size());
  std::wstring wide(text.size(), L'\0');  // at most one unit a byte
  const int written = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), length);
  wide.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
  return wide;
}

}  // namespace

Collation::Collation(std::string_view locale) : state_(std::make_unique<State>()) {
  std::wstring name = wideOf(languageOfLocale(locale));
  std::replace(name.begin(), name.end(), L'_', L'-');  // a language tag, as Windows names locales
  if (!name.empty() && IsValidLocaleName(name.c_str()) != 0) state_->locale = name;
}

Collation::~Collation() = default;

void Collation::appendSortKey(std::string& keys, std::string_view name) const {
  const std::wstring text = wideOf(name);
  constexpr DWORD FLAGS = LCMAP_SORTKEY | SORT_DIGITSASNUMBERS;
  const wchar_t* locale = state_->locale.empty() ? LOCALE_NAME_INVARIANT : state_->locale.c_str();
  const int length = static_cast<int>(text.size());
  // With no room given, the key's size in bytes, with its closing zero byte.
  const int needed =
      LCMapStringEx(locale, FLAGS, text.c_str(), length, nullptr, 0, nullptr, nullptr, 0);
  if (needed <= 0) {
    keys += name;
    return;
  }
  std::vector<wchar_t> room(static_cast<std::size_t>(needed) / sizeof(wchar_t) + 1);
  const int written =
      LCMapStringEx(locale, FLAGS, text.c_str(), length, room.data(), needed, nullptr, nullptr, 0);
  if (written <= 0) {
    keys += name;
    return;
  }
  // LCMAP_SORTKEY writes bytes, not characters, into the room it is given.
  keys.append(reinterpret_cast<const char*>(room.data()), static_cast<std::size_t>(written) - 1);
}

std::string userCollationLocale() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH];
  const int length = GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH);
  if (length <= 1) return "";
  std::string locale;
  for (int i = 0; i + 1 < length; ++i) {
    // Locale names are ASCII letters, digits and dashes.
    locale += name[i] < 0x80 ? static_cast<char>(name[i]) : '?';
  }
  return locale;
}
