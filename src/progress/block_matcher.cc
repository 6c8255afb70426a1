#include "progress/block_matcher.h"

#include <cstdint>
#include <cstring>

#include "records/clock_text.h"

// The matcher compares and searches the short texts of a block inline, by words of eight bytes,
// and passes over a number or a clock text without looking for the end of its line: called for
// each line and each literal text, memchr and memcmp took 1,500 of the 4,850 instructions of
// reading a block.
namespace {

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
    a += size - 16;  // the last sixteen bytes, some compared already
    b += size - 16;
    size = 16;
  }
  if (size >= 8) {
    return wordAt(a) == wordAt(b) && wordAt(a + size - 8) == wordAt(b + size - 8);
  }
  if (size >= 4) {
    return halfWordAt(a) == halfWordAt(b) && halfWordAt(a + size - 4) == halfWordAt(b + size - 4);
  }
  for (; size > 0; ++a, ++b, --size) {
    if (*a != *b) return false;
  }
  return true;
}

// The first line feed in [from, end), or `end`.
inline const char* lineFeed(const char* from, const char* end) {
  constexpr std::uint64_t ONES = 0x0101010101010101;
  constexpr std::uint64_t HIGHS = 0x8080808080808080;
  for (; end - from >= 8; from += 8) {
    const std::uint64_t word = wordAt(from) ^ (ONES * '\n');
    if (((word - ONES) & ~word & HIGHS) != 0) break;  // a zero byte: a line feed in these eight
  }
  while (from != end && *from != '\n') ++from;
  return from;
}

// The first place in [from, end) where `literal`, which is not empty, begins, or `end`.
inline const char* findLiteral(const char* from, const char* end, const std::string& literal) {
  const char first = literal[0];
  const std::size_t size = literal.size();
  for (; static_cast<std::size_t>(end - from) >= size; ++from) {
    if (*from == first && sameBytes(from + 1, literal.data() + 1, size - 1)) return from;
  }
  return end;
}

// The bytes that may stand in a field of each shape of a number, as bits of a table by byte.
struct ShapeTable {
  unsigned char bits[256] = {};
  constexpr ShapeTable() {
    for (char c = '0'; c <= '9'; ++c) bits[static_cast<unsigned char>(c)] = 3;
    bits[static_cast<unsigned char>('-')] = 3;
    for (const char c : {'+', '.', 'e', 'E'}) bits[static_cast<unsigned char>(c)] = 2;
  }
};
constexpr ShapeTable SHAPE_TABLE;

// The bit of SHAPE_TABLE for `shape`, which is a number's.
constexpr unsigned char shapeBit(FieldShape shape) {
  return shape == FieldShape::WHOLE_NUMBER ? 1 : 2;
}

// Whether `c` may stand in a field of the shape whose bit is `bit`.
inline bool ofShape(unsigned char bit, char c) {
  return (SHAPE_TABLE.bits[static_cast<unsigned char>(c)] & bit) != 0;
}

}  // namespace

BlockMatcher::BlockMatcher(const BlockTemplate& block, const std::vector<FieldShape>& shapes) {
  // The literal text after the last field read, up to the next field.
  std::string literal;
  const auto endField = [this, &literal] {
    if (steps_.empty()) {
      head_ = literal;
    } else {
      Step& step = steps_.back();
      const std::size_t feed = literal.find('\n');
      step.endsLine = feed != std::string::npos;
      step.literal = literal;
      step.tail = step.endsLine ? feed : literal.size();
    }
    literal.clear();
  };
  for (std::size_t line = 0; line < block.lineCount(); ++line) {
    const std::vector<std::string>& literals = block.line(line).literals();
    for (std::size_t i = 0; i < literals.size(); ++i) {
      if (i > 0) {
        endField();
        steps_.emplace_back();
      }
      literal += literals[i];
    }
    literal += '\n';
  }
  endField();
  // A field is passed over by its shape only where that finds the end that splitting its line
  // finds: where the literal text after it cannot begin within it, and a clock text only where it
  // ends its line, since the literal text within a line is looked for from the field's start.
  for (std::size_t i = 0; i < steps_.size() && i < shapes.size(); ++i) {
    Step& step = steps_[i];
    const FieldShape shape = shapes[i];
    const bool fits =
        shape == FieldShape::CLOCK_TEXT
            ? step.endsLine
            : shape == FieldShape::TEXT ||
                  (!step.literal.empty() && !ofShape(shapeBit(shape), step.literal[0]));
    step.shape = fits ? shape : FieldShape::TEXT;
  }
}

std::size_t BlockMatcher::match(std::string_view text, std::string_view* fields) const {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  if (text.size() < head_.size() || !sameBytes(begin, head_.data(), head_.size())) return 0;
  const char* at = begin + head_.size();
  const char* lineEnd = begin;  // of the line `at` is in, once found
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    const Step& step = steps_[i];
    const char* fieldEnd = at;
    const char* literal = step.literal.data();
    std::size_t literalSize = step.literal.size();
    if (step.shape == FieldShape::TEXT) {
      if (lineEnd < at) {
        lineEnd = lineFeed(at, end);
        if (lineEnd == end) return 0;
      }
      if (step.endsLine) {  // the field takes the line up to the literal text that ends it
        if (static_cast<std::size_t>(lineEnd - at) < step.tail || lineEnd[-1] == '\r') return 0;
        fieldEnd = lineEnd - step.tail;
      } else {  // up to the first place in the line where the next literal text stands
        if (step.literal.empty()) return 0;  // two fields side by side, which no line splits into
        fieldEnd = findLiteral(at, lineEnd, step.literal);
        if (fieldEnd == lineEnd) return 0;
      }
    } else if (step.shape == FieldShape::CLOCK_TEXT) {
      if (static_cast<std::size_t>(end - at) < CLOCK_TEXT_LENGTH) return 0;
      fieldEnd = at + CLOCK_TEXT_LENGTH;
      if (lineFeed(at, fieldEnd) != fieldEnd || fieldEnd[-1] == '\r') return 0;
    } else {
      const unsigned char bit = shapeBit(step.shape);
      while (fieldEnd != end && ofShape(bit, *fieldEnd)) ++fieldEnd;
    }
    if (static_cast<std::size_t>(end - fieldEnd) < literalSize ||
        !sameBytes(fieldEnd, literal, literalSize)) {
      return 0;
    }
    fields[i] = std::string_view(at, static_cast<std::size_t>(fieldEnd - at));
    at = fieldEnd + literalSize;
  }
  return static_cast<std::size_t>(at - begin);
}
