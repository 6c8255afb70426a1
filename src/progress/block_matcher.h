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

// What a field may hold for the matcher to pass over it without looking for the end of its line:
// only the text of a number, or a clock text's length of bytes. A field of another shape is of no
// use to its reader, which reads such a block line by line and rejects it.
enum class FieldShape : unsigned char {
  TEXT,          // anything within its line
  WHOLE_NUMBER,  // digits and '-', as "%d" writes a number
  NUMBER,        // digits, '-', '+', '.', 'e' and 'E', as "%g" writes one
  CLOCK_TEXT,    // CLOCK_TEXT_LENGTH bytes, where it ends its line
};

class BlockMatcher {
 public:
  // `block` and `shapes` must outlive nothing: what the matcher needs of them is copied. `shapes`
  // gives the shape of the first fields, the rest are TEXT.
  explicit BlockMatcher(const BlockTemplate& block, const std::vector<FieldShape>& shapes = {});

  // If `text` begins with a whole block, each line ended by a line feed with no carriage return
  // before it, split into the same fields as BlockTemplate::splitLine splits it and each field of
  // its shape, sets `fields` (room for the template's fieldCount()) to those fields, pointing into
  // `text`, and returns the length of the block, its last line feed included; otherwise 0, with
  // `fields` unspecified.
  std::size_t match(std::string_view text, std::string_view* fields) const;

 private:
  // A field and the literal text that follows it up to the next one: to the end of its line
  // (`endsLine`), the line feed, and the whole lines and the start of the line that hold no field;
  // or to the next field on its line.
  struct Step {
    std::string literal;
    std::size_t tail = 0;  // the length of the literal within the field's line
    bool endsLine = false;
    FieldShape shape = FieldShape::TEXT;
  };
  std::string head_;  // before the first field
  std::vector<Step> steps_;
};

#endif  // VELKOR_PROGRESS_BLOCK_MATCHER_H_
