// Where no Unicode tables are at hand: every code point is a character of one column.
#include <algorithm>

#include "platform/utf8.h"
#include "progress/text_clusters.h"

std::size_t firstCluster(std::string_view text, std::size_t& columns) {
  columns = 1;
  return std::clamp<std::size_t>(utf8CharacterLength(static_cast<unsigned char>(text[0])), 1,
                                 text.size());
}
