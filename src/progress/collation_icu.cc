// Collation through ICU: its root collation where no language is chosen (not its own
// "en_US_POSIX" order, which ICU takes for the C locale and which puts every capital first).
#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "progress/collation.h"

struct Collation::State {
  UCollator* collator = nullptr;  // none if ICU could not open even the root collation
};

Collation::Collation(std::string_view locale) : state_(std::make_unique<State>()) {
  const std::string language = languageOfLocale(locale);
  UErrorCode status = U_ZERO_ERROR;
  // "" is the root collation; an unknown language falls back to it.
  state_->collator = ucol_open(language.c_str(), &status);
  if (U_FAILURE(status) != 0) {
    ucol_close(state_->collator);
    state_->collator = nullptr;
    return;
  }
  ucol_setAttribute(state_->collator, UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
}

Collation::~Collation() { ucol_close(state_->collator); }

void Collation::appendSortKey(std::string& keys, std::string_view name) const {
  if (state_->collator == nullptr) {  // byte order, as before
    keys += name;
    return;
  }
  // UTF-16 is at most one unit for each byte of UTF-8, or of bytes that are not UTF-8. A name of
  // up to SHORT_NAME bytes is turned into it on the stack, and the key made there too: a vector
  // for each and a copy of the key took a tenth of the instructions of a key (400 of 4,000 a
  // learner), and a text of its own for each key 150 more.
  constexpr std::size_t SHORT_NAME = 256;
  std::array<UChar, SHORT_NAME + 1> shortText;
  std::vector<UChar> longText(name.size() < shortText.size() ? 0 : name.size() + 1);
  UChar* const text = longText.empty() ? shortText.data() : longText.data();
  const std::size_t room = longText.empty() ? shortText.size() : longText.size();
  std::int32_t length = 0;
  // Each byte as its own unit, which is right where all are ASCII: ICU's conversion took 300
  // instructions a name of 100,000 learners, this 60.
  unsigned char bytes = 0;  // every byte's bits
  std::transform(name.begin(), name.end(), text, [&bytes](char c) {
    bytes |= static_cast<unsigned char>(c);
    return static_cast<UChar>(static_cast<unsigned char>(c));
  });
  if (bytes < 0x80) {
    length = static_cast<std::int32_t>(name.size());
  } else {
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(text, static_cast<std::int32_t>(room), &length, name.data(),
                         static_cast<std::int32_t>(name.size()), 0xFFFD, nullptr, &status);
    if (U_FAILURE(status) != 0) {
      keys += name;
      return;
    }
  }
  // A key that fits is written on the stack and appended, rather than into room made in keys,
  // cleared and cut back: 110 instructions a key fewer.
  std::array<std::uint8_t, 1024> shortKey;
  std::int32_t needed = ucol_getSortKey(state_->collator, text, length, shortKey.data(),
                                        static_cast<std::int32_t>(shortKey.size()));
  if (needed <= 0) {
    keys += name;
  } else if (static_cast<std::size_t>(needed) <= shortKey.size()) {
    keys.append(reinterpret_cast<const char*>(shortKey.data()),
                static_cast<std::size_t>(needed - 1));
  } else {  // the key's length with its closing zero byte, however much room was given
    const std::size_t at = keys.size();
    keys.resize(at + static_cast<std::size_t>(needed));
    needed = ucol_getSortKey(state_->collator, text, length,
                             reinterpret_cast<std::uint8_t*>(&keys[at]), needed);
    keys.resize(at + static_cast<std::size_t>(std::max(needed, 1) - 1));
  }
}

std::string userCollationLocale() {
  // What setlocale chooses from LC_ALL, LC_COLLATE and LANG, with the C locale restored after.
  if (const char* chosen = std::setlocale(LC_COLLATE, "")) {
    std::string locale = chosen;
    std::setlocale(LC_COLLATE, "C");
    return locale;
  }
  // A language whose C library locale is not installed: ICU has its collation all the same.
  for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "";
}
