// AssetDecoding: opens a content file as the game's loaders would and says what keeps the game
// from using it: images through the image decoder the game draws with, fonts through its text
// renderer, sounds through its mixer (on a silent output, so the tool needs no sound device), and
// bitmap font descriptions by their lines. Each function returns an empty string for a file that
// loads, otherwise what is wrong, in words.
#pragma once

#include <string>

namespace AssetDecoding {

std::string imageProblem(const std::string& fullPath);
std::string fontProblem(const std::string& fullPath);
// A sound must decode, and an MP3 must end with a whole frame: a file cut short still decodes,
// but plays only its first part.
std::string soundProblem(const std::string& fullPath);
// A bitmap font description needs its "common" line, at least one page, and as many "char" lines
// as its "chars count" says.
std::string bitmapFontProblem(const std::string& contents);

// The MP3 frames of `bytes` from the first to the end: empty when they end where the file ends
// (before an ID3v1 tag, when there is one); otherwise what is wrong.
std::string mp3FrameProblem(const std::string& bytes);

// The whole of a file as bytes; empty when it cannot be read.
std::string readFile(const std::string& path);
bool endsWith(const std::string& text, const std::string& suffix);

} // namespace AssetDecoding
