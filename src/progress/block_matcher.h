// Reads a whole records block in one pass over the bytes where they lie: the block's template,
// taken apart when the program is compiled, is walked along the text, and each field is found
// where it stands, with no copy of a line and no line split apart on its own. A block this does
// not read is left to the line-by-line reading of RecordsReader.
#ifndef VELKOR_PROGRESS_BLOCK_MATCHER_H_
#define VELKOR_PROGRESS_BLOCK_MATCHER_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "records/clock_text.h"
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

// A block's template taken apart, each conversion as LineTemplate takes it: the literal text
// before the first field, and for each field the literal text that follows it up to the next
// one, "%%" as one '%'. Worked out when the program is compiled (planBlock), so that the matcher
// compares texts of lengths the compiler knows: walking a plan made as the program ran took half
// as long again (61 against 40 ns a block).
struct BlockPlan {
  // A field and the literal text after it: to the end of its line (`endsLine`), the line feed,
  // and the whole lines and the start of the line that hold no field; or to the next field on
  // its line.
  struct Step {
    std::size_t literalAt = 0;  // in `text`
    std::size_t literalSize = 0;
    std::size_t tail = 0;  // the length of the literal within the field's line
    bool endsLine = false;
    FieldShape shape = FieldShape::TEXT;
  };
  static constexpr std::size_t MOST_TEXT = 1024;
  static constexpr std::size_t MOST_FIELDS = 32;

  char text[MOST_TEXT] = {};  // the literal texts one after another
  std::size_t headSize = 0;   // of the first, before any field
  Step steps[MOST_FIELDS] = {};
  std::size_t fieldCount = 0;
  bool usable = true;  // false for a template no text matches, or one too long for the plan
};

// Whether `c` may stand in a field of `shape`, which is a number's.
constexpr bool ofNumberShape(FieldShape shape, char c) {
  const bool digit = c >= '0' && c <= '9';
  if (shape == FieldShape::WHOLE_NUMBER) return digit || c == '-';
  return digit || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// The plan of the block template `format`, whose lines each end in a line break, with the shapes
// of its first fields (the rest are TEXT). A field is passed over by its shape only where that
// finds the end that splitting its line finds: where the literal text after it cannot begin
// within it, and a clock text only where it ends its line, since the literal text within a line
// is looked for from the field's start.
constexpr BlockPlan planBlock(std::string_view format,
                              std::initializer_list<FieldShape> shapes = {}) {
  BlockPlan plan;
  std::size_t size = 0;       // of plan.text so far
  std::size_t literalAt = 0;  // where the literal text being taken began
  bool inField = false;       // whether a field comes before it
  const auto endLiteral = [&plan, &size, &literalAt, &inField] {
    if (!inField) {
      plan.headSize = size;
    } else {
      BlockPlan::Step& step = plan.steps[plan.fieldCount - 1];
      step.literalAt = literalAt;
      step.literalSize = size - literalAt;
      step.tail = step.literalSize;
      for (std::size_t i = literalAt; i < size && !step.endsLine; ++i) {
        step.endsLine = plan.text[i] == '\n';
        if (step.endsLine) step.tail = i - literalAt;
      }
    }
  };
  for (std::size_t at = 0; at < format.size() && plan.usable;) {
    if (format[at] != '%' || (at + 1 < format.size() && format[at + 1] == '%')) {
      plan.usable = size < BlockPlan::MOST_TEXT;
      if (plan.usable) plan.text[size++] = format[at];
      at += format[at] == '%' ? std::size_t{2} : std::size_t{1};
      continue;
    }
    // Within its line, as each line of a template is read on its own.
    const std::size_t conversion = conversionLength(format.substr(at, format.find('\n', at) - at));
    plan.usable = conversion > 0 && plan.fieldCount < BlockPlan::MOST_FIELDS;
    if (!plan.usable) break;
    endLiteral();
    ++plan.fieldCount;
    inField = true;
    literalAt = size;
    at += conversion;
  }
  endLiteral();
  std::size_t field = 0;
  for (const FieldShape shape : shapes) {
    if (field == plan.fieldCount) break;
    BlockPlan::Step& step = plan.steps[field++];
    const bool fits =
        shape == FieldShape::CLOCK_TEXT
            ? step.endsLine
            : shape == FieldShape::TEXT ||
                  (step.literalSize > 0 && !ofNumberShape(shape, plan.text[step.literalAt]));
    step.shape = fits ? shape : FieldShape::TEXT;
  }
  return plan;
}

// The matcher compares and searches the short texts of a block inline, by words of eight bytes,
// and passes over a number or a clock text without looking for the end of its line: called for
// each line and each literal text, memchr and memcmp took 1,500 of the 4,850 instructions of
// reading a block.
namespace block_matching {

inline std::uint64_t wordAt(const char* bytes) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

inline std::uint32_t halfWordAt(const char* bytes) {
  std::uint32_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// Whether the `size` bytes at `a` and at `b` are the same: by pairs of words, the last pair or
// word overlapping the one before it, or for fewer than eight bytes by halves and bytes.
inline bool sameBytes(const char* a, const char* b, std::size_t size) {
  if (size > 16) {
    for (; size > 16; a += 16, b += 16, size -= 16) {
      if (((wordAt(a) ^ wordAt(b)) | (wordAt(a + 8) ^ wordAt(b + 8))) != 0) return false;
    }
    a -= 16 - size;  // the last sixteen bytes, some compared already
    b -= 16 - size;
    size = 16;
  }
  if (size >= 8) return wordAt(a) == wordAt(b) && wordAt(a + size - 8) == wordAt(b + size - 8);
  if (size >= 4) {
    return halfWordAt(a) == halfWordAt(b) && halfWordAt(a + size - 4) == halfWordAt(b + size - 4);
  }
  for (; size > 0; ++a, ++b, --size) {
    if (*a != *b) return false;
  }
  return true;
}

// The place of the lowest bit set in `word`, which is not 0.
inline int lowestBitSet(std::uint64_t word) {
#if defined(__GNUC__)
  return __builtin_ctzll(word);
#else
  int place = 0;
  for (; (word & 1) == 0; word >>= 1) ++place;
  return place;
#endif
}

// The first line feed in [from, end), or `end`.
inline const char* lineFeed(const char* from, const char* end) {
  constexpr std::uint64_t ONES = 0x0101010101010101;
  constexpr std::uint64_t HIGHS = 0x8080808080808080;
  for (; end - from >= 8; from += 8) {
    const std::uint64_t word = wordAt(from) ^ (ONES * '\n');
    // The high bit of each zero byte, and maybe of bytes after the first: a line feed in these
    // eight, the first of them where the lowest bit set is (the words little-endian, as on every
    // system we build for).
    const std::uint64_t zeros = (word - ONES) & ~word & HIGHS;
    if (zeros != 0) return from + lowestBitSet(zeros) / 8;
  }
  while (from != end && *from != '\n') ++from;
  return from;
}

// The first place in [from, end) where the `size` bytes at `literal` (at least one) begin, or
// `end`.
inline const char* findLiteral(const char* from, const char* end, const char* literal,
                               std::size_t size) {
  for (; static_cast<std::size_t>(end - from) >= size; ++from) {
    if (*from == literal[0] && sameBytes(from + 1, literal + 1, size - 1)) return from;
  }
  return end;
}

}  // namespace block_matching

// If `text` begins with a whole block of the template that `Plan` was made from, each line ended
// by a line feed with no carriage return before it, split into the same fields as
// BlockTemplate::splitLine splits it and each field of its shape, sets `fields` (room for
// Plan.fieldCount) to those fields, pointing into `text`, and returns the length of the block,
// its last line feed included; otherwise 0, with `fields` unspecified.
template <const BlockPlan& Plan>
std::size_t matchBlock(std::string_view text, std::string_view* fields) {
  using namespace block_matching;
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  if (!Plan.usable || text.size() < Plan.headSize || !sameBytes(begin, Plan.text, Plan.headSize)) {
    return 0;
  }
  const char* at = begin + Plan.headSize;
  const char* lineEnd = begin;  // of the line `at` is in, once found
  // Unrolled, each step's lengths and shape are known where it is compiled.
#pragma GCC unroll 32
  for (std::size_t i = 0; i < Plan.fieldCount; ++i) {
    const BlockPlan::Step& step = Plan.steps[i];
    const char* const literal = Plan.text + step.literalAt;
    const char* fieldEnd = at;
    if (step.shape == FieldShape::TEXT) {
      if (lineEnd < at) {
        lineEnd = lineFeed(at, end);
        if (lineEnd == end) return 0;
      }
      if (step.endsLine) {  // the field takes the line up to the literal text that ends it
        if (static_cast<std::size_t>(lineEnd - at) < step.tail || lineEnd[-1] == '\r') return 0;
        fieldEnd = lineEnd - step.tail;
      } else {  // up to the first place in the line where the next literal text stands
        if (step.literalSize == 0) return 0;  // two fields side by side, which no line splits into
        fieldEnd = findLiteral(at, lineEnd, literal, step.literalSize);
        if (fieldEnd == lineEnd) return 0;
      }
    } else if (step.shape == FieldShape::CLOCK_TEXT) {
      if (static_cast<std::size_t>(end - at) < CLOCK_TEXT_LENGTH) return 0;
      fieldEnd = at + CLOCK_TEXT_LENGTH;
      if (lineFeed(at, fieldEnd) != fieldEnd || fieldEnd[-1] == '\r') return 0;
    } else {
      while (fieldEnd != end && ofNumberShape(step.shape, *fieldEnd)) ++fieldEnd;
    }
    if (static_cast<std::size_t>(end - fieldEnd) < step.literalSize ||
        !sameBytes(fieldEnd, literal, step.literalSize)) {
      return 0;
    }
    fields[i] = std::string_view(at, static_cast<std::size_t>(fieldEnd - at));
    at = fieldEnd + step.literalSize;
  }
  return static_cast<std::size_t>(at - begin);
}

#endif  // VELKOR_PROGRESS_BLOCK_MATCHER_H_
