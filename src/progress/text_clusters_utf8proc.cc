#include <utf8proc.h>

#include <algorithm>

#include "progress/text_clusters.h"

namespace {

// The code point that `text` begins with and its length in bytes (at least 1).
utf8proc_ssize_t decode(std::string_view text, utf8proc_int32_t& code) {
  const utf8proc_ssize_t length =
      utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                       static_cast<utf8proc_ssize_t>(text.size()), &code);
  return std::max<utf8proc_ssize_t>(length, 1);
}

}  // namespace

std::size_t firstCluster(std::string_view text, std::size_t& columns) {
  utf8proc_int32_t state = 0;
  utf8proc_int32_t code = 0;
  std::size_t at = static_cast<std::size_t>(decode(text, code));
  // The widths of its code points added up, but a cluster is at most as wide as a wide character:
  // an emoji joined of several, a flag of two letters, a syllable of Hangul jamo.
  int width = utf8proc_charwidth(code);
  while (at < text.size()) {
    utf8proc_int32_t next = 0;
    const auto length = static_cast<std::size_t>(decode(text.substr(at), next));
    if (utf8proc_grapheme_break_stateful(code, next, &state)) break;
    width += utf8proc_charwidth(next);
    code = next;
    at += length;
  }
  columns = static_cast<std::size_t>(std::clamp(width, 0, 2));
  return at;
}
