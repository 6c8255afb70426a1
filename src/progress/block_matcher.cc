#include "progress/block_matcher.h"

#include <cstring>

namespace {

// Whether `text` holds `literal` at `at`, which is within it.
bool holdsAt(std::string_view text, std::size_t at, std::string_view literal) {
  return text.size() - at >= literal.size() &&
         std::memcmp(text.data() + at, literal.data(), literal.size()) == 0;
}

}  // namespace

BlockMatcher::BlockMatcher(const BlockTemplate& block) {
  // The literal text after the last field read, up to the next field.
  std::string literal;
  const auto endField = [this, &literal] {
    if (steps_.empty()) {
      head_ = literal;
    } else {
      Step& step = steps_.back();
      const std::size_t feed = literal.find('\n');
      step.endsLine = feed != std::string::npos;
      step.tail = literal.substr(0, feed);
      if (step.endsLine) step.nextLines = literal.substr(feed + 1);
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
}

std::size_t BlockMatcher::match(std::string_view text, std::string_view* fields) const {
  if (!holdsAt(text, 0, head_)) return 0;
  std::size_t at = head_.size();
  std::size_t lineEnd = 0;  // of the line `at` is in, once found
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    const Step& step = steps_[i];
    if (lineEnd < at) {
      const void* const feed = std::memchr(text.data() + at, '\n', text.size() - at);
      if (feed == nullptr) return 0;
      lineEnd = static_cast<std::size_t>(static_cast<const char*>(feed) - text.data());
    }
    if (step.endsLine) {  // the field takes the line up to the literal text that ends it
      if (lineEnd - at < step.tail.size() || text[lineEnd - 1] == '\r' ||
          !holdsAt(text, lineEnd - step.tail.size(), step.tail)) {
        return 0;
      }
      fields[i] = text.substr(at, lineEnd - step.tail.size() - at);
      at = lineEnd + 1;
      if (!holdsAt(text, at, step.nextLines)) return 0;
      at += step.nextLines.size();
    } else {  // up to the first place in the line where the next literal text stands
      if (step.tail.empty()) return 0;  // two fields side by side, which no line splits into
      const std::size_t found = text.substr(at, lineEnd - at).find(step.tail);
      if (found == std::string_view::npos) return 0;
      fields[i] = text.substr(at, found);
      at += found + step.tail.size();
    }
  }
  return at;
}
