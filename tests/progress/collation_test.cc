// Names in the order people sort them, the same on Linux (ICU) and on Windows (its NLS functions,
// under Wine in the tests): one table of names in their expected order, run on both.
#include "progress/collation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each name's key must come strictly before the next one's under `locale`.
void expectCollatedInOrder(const std::string& locale, const std::vector<std::string>& names) {
  const Collation collation(locale);
  for (std::size_t i = 0; i + 1 < names.size(); ++i) {
    EXPECT_LT(collation.sortKey(names[i]), collation.sortKey(names[i + 1]))
        << "'" << names[i] << "' before '" << names[i + 1] << "' in '" << locale << "'";
  }
}

TEST(Collation, NamesAsPeopleSortThemWithNumbersByValue) {
  // Unicode's root order: capitals among the small letters, accented letters beside plain ones,
  // numbers by value whatever their digits, other scripts after Latin.
  expectCollatedInOrder("", {"adam", "Åsa", "Bea", "Emil", "Émile", "Emma", "Learner 2",
                             "Learner 007", "Learner 8", "Learner 010", "Learner 10 b",
                             "Learner 99", "Learner 100", "Zack", "Zoë", "Νίκος", "Ярослава"});
}

TEST(Collation, TheCAndPosixLocalesAndNoneSortInRootOrderNotByBytes) {
  for (const std::string locale : {"", "C", "POSIX", "C.UTF-8", "C.utf8"}) {
    expectCollatedInOrder(locale, {"ann", "Bob", "Émile", "Zoë"});
  }
  // A language no one knows sorts in root order too.
  expectCollatedInOrder("xx_YY.UTF-8", {"ann", "Bob", "Émile", "Zoë"});
}

TEST(Collation, TheUsersLanguageDecides) {
  // Swedish puts å, ä and ö after z; German puts ä beside a.
  expectCollatedInOrder("sv_SE.UTF-8", {"Olle", "Zack", "Åsa", "Ängla", "Östen"});
  expectCollatedInOrder("de_DE.UTF-8@euro", {"Adam", "Ängla", "Bea", "Olle", "Östen", "Zack"});
  expectCollatedInOrder("sv-SE", {"Zack", "Åsa"});
}

TEST(Collation, LongNamesSortAsShortOnes) {
  // Names of a byte or two around 256 and far beyond: the root order, not that of their bytes.
  for (const std::size_t length : {255u, 256u, 257u, 2000u}) {
    expectCollatedInOrder("", {std::string(length, 'a'), std::string(length, 'B'),
                               std::string(length / 2, 'c') + std::string(length / 2, 'D')});
  }
}

TEST(Collation, AnyBytesGiveAKey) {
  const Collation collation("");
  for (const std::string& name : {std::string(), std::string("\xff\xfe"), std::string("a\0b", 3),
                                  std::string(300, '\x80'), std::string(2000, 'z')}) {
    // No crash, and the same key from every collation of the language.
    EXPECT_EQ(collation.sortKey(name), Collation("").sortKey(name)) << name.size();
  }
}

TEST(LanguageOfLocale, TheLanguageWithoutCodeSetOrModifier) {
  const std::pair<std::string, std::string> cases[] = {{"", ""},
                                                       {"C", ""},
                                                       {"POSIX", ""},
                                                       {"C.UTF-8", ""},
                                                       {"sv_SE", "sv_SE"},
                                                       {"sv-SE", "sv_SE"},
                                                       {"sv_SE.UTF-8", "sv_SE"},
                                                       {"de_DE@euro", "de_DE"},
                                                       {"en", "en"},
                                                       {"Caesar", "Caesar"}};
  for (const auto& [locale, language] : cases)
    EXPECT_EQ(languageOfLocale(locale), language) << locale;
}

}  // namespace
