// Utf8: splitting UTF-8 text into characters for the labels. A character's byte length is read
// from its first byte; a stray continuation byte or a cut-off sequence counts as one character.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine::utf8 {

std::size_t characterLength(const std::string& text, std::size_t bytePosition);
std::vector<std::string> splitCharacters(const std::string& text);
std::size_t countCharacters(const std::string& text);
// The Unicode code point of one character as splitCharacters gives it; 0xFFFD when malformed.
char32_t codePoint(const std::string& character);

} // namespace engine::utf8
