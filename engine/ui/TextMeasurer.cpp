/*
 * Estimates text size without fonts by counting code points. Measure splits the text at '\n',
 * passes each line through WrapLine when a wrap width applies, and keeps the longest count and the
 * number of lines. Those two numbers become width and height only at the end.
 */
#include "engine/ui/TextMeasurer.h"

#include <algorithm>
#include <vector>

namespace vs {

namespace {

// UTF-8 bytes after a character's first have the form 10xxxxxx, so skipping them counts a two-byte
// letter once.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

size_t CodePoints(std::string_view s) {
    return static_cast<size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return !IsContinuationByte(c); }));
}

// Greedy word wrap by code-point count; a word longer than the line stays whole on its own line.
std::vector<size_t> WrapLine(std::string_view line, size_t maxChars) {
    std::vector<size_t> lengths;
    size_t current = 0;
    size_t pos = 0;
    // The <= lets an empty line make one pass, so it still yields a line of length 0.
    while (pos <= line.size()) {
        size_t space = line.find(' ', pos);
        if (space == std::string_view::npos) space = line.size();
        size_t word = CodePoints(line.substr(pos, space - pos));
        // The 1 is the joining space. "aa bbb cc" at 6 characters: 2, then 2+1+3=6 fits, then
        // 6+1+2=9 does not, giving 6 and 2.
        size_t withWord = current == 0 ? word : current + 1 + word;
        if (current > 0 && withWord > maxChars) {
            lengths.push_back(current);
            current = word;
        } else {
            current = withWord;
        }
        pos = space + 1;
    }
    lengths.push_back(current);
    return lengths;
}

}  // namespace

Vector2 HeadlessTextMeasurer::Measure(std::string_view text, int fontSize, bool /*bold*/, float wrapWidth) {
    if (text.empty()) return {};
    float charWidth = 0.55f * static_cast<float>(fontSize);
    size_t widest = 0;
    size_t lines = 0;
    size_t start = 0;
    // A trailing '\n' leaves start equal to the size, so "a\n" counts as two lines.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (wrapWidth > 0.f && charWidth > 0.f) {
            // Rounds down but never below one character: font size 20 gives 11 per character, so a
            // width of 100 holds 9.
            auto maxChars = static_cast<size_t>(std::max(1.f, wrapWidth / charWidth));
            for (size_t len : WrapLine(line, maxChars)) {
                widest = std::max(widest, len);
                ++lines;
            }
        } else {
            widest = std::max(widest, CodePoints(line));
            ++lines;
        }
        start = end + 1;
    }
    return {charWidth * static_cast<float>(widest),
            1.2f * static_cast<float>(fontSize) * static_cast<float>(lines)};
}

}  // namespace vs
