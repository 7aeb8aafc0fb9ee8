// Utf8: character boundaries and code points, tolerant of malformed input.
#include "engine/ui/Utf8.h"

#include <algorithm>

namespace engine::utf8 {

// Cuts UTF-8 text into characters by looking at lead bytes and decodes a single character into its
// code point. The length is capped at the bytes that remain, so a start inside the text gives at
// least 1 and the loop in splitCharacters moves forward and ends.
std::size_t characterLength(const std::string& text, std::size_t bytePosition) {
    const auto lead = static_cast<unsigned char>(text[bytePosition]);
    std::size_t length = 1;
    if (lead >= 0xC0) {
        length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    }
    return std::min(length, text.size() - bytePosition);
}

std::vector<std::string> splitCharacters(const std::string& text) {
    std::vector<std::string> characters;
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t length = characterLength(text, position);
        characters.push_back(text.substr(position, length));
        position += length;
    }
    return characters;
}

std::size_t countCharacters(const std::string& text) {
    return splitCharacters(text).size();
}

char32_t codePoint(const std::string& character) {
    if (character.empty()) {
        return 0xFFFD;
    }
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) {
        return lead < 0x80 ? lead : 0xFFFD;
    }
    // The mask strips the length marker from the lead byte; each later byte then adds six bits.
    // For C3 A9, 0xC3 gives 3, and 3 shifted by six with 0x29 added gives 0xE9.
    const unsigned leadBits = character.size() == 2 ? 0x1F : character.size() == 3 ? 0x0F : 0x07;
    char32_t value = lead & leadBits;
    for (std::size_t index = 1; index < character.size(); ++index) {
        value = (value << 6) | (static_cast<unsigned char>(character[index]) & 0x3F);
    }
    return value;
}

} // namespace engine::utf8
