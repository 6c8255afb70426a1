// Reads a whole records block in one pass over the bytes where they lie: the block's template,
// taken apart once, is walked along the text, and each field is found where it stands, with no
// copy of a line and no line split apart on its own. A block this does not read is left to the
// line-by-line reading of RecordsReader.
#ifndef VELKOR_PROGRESS_BLOCK_MATCHER_H_
#define VELKOR_PROGRESS_BLOCK_MATCHER_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "records/line_template.h"

class BlockMatcher {
 public:
  // `block` must outlive nothing: what the matcher needs of it is copied.
  explicit BlockMatcher(const BlockTemplate& block);

  // If `text` begins with a whole block, each line ended by a line feed with no carriage return
  // before it and split into the same fields as BlockTemplate::splitLine splits it, sets `fields`
  // (room for the template's fieldCount()) to those fields, pointing into `text`, and returns the
  // length of the block, its last line feed included; otherwise 0, with `fields` unspecified.
  std::size_t match(std::string_view text, std::string_view* fields) const;

 private:
  // What follows a field up to the next one: the literal text to its line's end (`endsLine`) or
  // to the next field on the line, and after a line end the whole lines and the start of the
  // line that hold no field.
  struct Step {
    std::string tail;
    bool endsLine = false;
    std::string nextLines;
  };
  std::string head_;  // before the first field
  std::vector<Step> steps_;
};

#endif  // VELKOR_PROGRESS_BLOCK_MATCHER_H_
