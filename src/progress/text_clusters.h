// Where a text's user-perceived characters (extended grapheme clusters) begin and end, and how
// many columns each takes on a terminal and in a browser: East Asian wide characters two,
// combining marks none. One source file per kind of build: utf8proc's tables where the system has
// them (Linux), a plain one that takes each code point as one character of one column elsewhere
// (Windows).
#ifndef VELKOR_PROGRESS_TEXT_CLUSTERS_H_
#define VELKOR_PROGRESS_TEXT_CLUSTERS_H_

#include <cstddef>
#include <string_view>

// The length in bytes of the user-perceived character that `text` begins with, and in `columns`
// how many columns it takes. REQUIRES: `text` is non-empty, valid UTF-8 (as printableText gives).
std::size_t firstCluster(std::string_view text, std::size_t& columns);

#endif  // VELKOR_PROGRESS_TEXT_CLUSTERS_H_
