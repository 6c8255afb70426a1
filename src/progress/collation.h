// Names in the order people of a language sort them, with numbers by value ("Learner 2" before
// "Learner 10", "Émile" beside "Emil"): a sort key for each name, whose bytes compare as the
// names should sort. ICU does it on Linux (collation_icu.cc), the system's own NLS functions on
// Windows (collation_windows.cc); what is shared between them is in collation.cc.
#ifndef VELKOR_PROGRESS_COLLATION_H_
#define VELKOR_PROGRESS_COLLATION_H_

#include <memory>
#include <string>
#include <string_view>

// The language of a locale name, as setlocale gives it ("sv_SE.UTF-8", "de_DE@euro") or as a
// language tag ("sv-SE"): "sv_SE", "de_DE", "sv_SE". "" for the C and POSIX locales (and their
// ".UTF-8" forms) and for none, which sort in Unicode's root order.
std::string languageOfLocale(std::string_view locale);

// The collation of one language, opened once.
class Collation {
 public:
  // The order of `locale` (see languageOfLocale); a language that the system does not know gives
  // Unicode's root order.
  explicit Collation(std::string_view locale);
  ~Collation();
  Collation(const Collation&) = delete;
  Collation& operator=(const Collation&) = delete;

  // The sort key of `name`, UTF-8 (bytes that are not are taken as U+FFFD): names sort as their
  // keys compare as std::string. Names that only the byte order tells apart may have one key.
  std::string sortKey(std::string_view name) const;
  // Appends sortKey(`name`) to `keys`, so that many keys are kept in one text.
  void appendSortKey(std::string& keys, std::string_view name) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The locale that the user's environment chooses for sorting, for main to hand in: on POSIX
// systems from LC_ALL, LC_COLLATE and LANG as setlocale finds it, on Windows the user's default
// locale.
std::string userCollationLocale();

#endif  // VELKOR_PROGRESS_COLLATION_H_
