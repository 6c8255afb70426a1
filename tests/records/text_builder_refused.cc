// Templates that TextBuilder must refuse at build time, one chosen by REFUSED; with REFUSED 0,
// every form it writes, which must build. Built only by the tests
// TextBuilder.RefusedTemplateDoesNotBuild.* and TextBuilder.WrittenTemplatesBuild.
#include "records/text_builder.h"

void writeSeeded(char (&text)[64]);

void writeSeeded(char (&text)[64]) {
  TextBuilder builder(text);
#if REFUSED == 1
  builder.format(TEXT_FORMAT("%5s"), "text");  // a width on a text
#elif REFUSED == 2
  builder.format(TEXT_FORMAT("%-4d"), 7);  // the flag '-'
#elif REFUSED == 3
  builder.format(TEXT_FORMAT("%ld"), 7L);  // a long
#elif REFUSED == 4
  builder.format(TEXT_FORMAT("%.3d"), 7);  // a precision on a number
#elif REFUSED == 5
  builder.format("%d", 7);  // no TEXT_FORMAT, so no check
#else
  builder.format(TEXT_FORMAT("%d %i %02d %4d %2i %0d %s %.3s %.s %c %%"), 1, 2, 3, 4, 5, 6, "seven",
                 "eight", "nine", 'X');
#endif
}
