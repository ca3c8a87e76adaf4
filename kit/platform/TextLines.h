#pragma once
// Text files taken line by line.

#include <cstddef>
#include <string_view>

// Calls visit(line) for every line of text in order: the text between line feeds, without
// the line feed (a carriage return before it stays in the line). Text after the last line
// feed is a line of its own; an empty text has none.
template <class Visit> void ForEachLine(std::string_view text, Visit&& visit)
{
  size_t start = 0;
  while (start < text.size())
  {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos)
      end = text.size();
    visit(text.substr(start, end - start));
    start = end + 1;
  }
}
