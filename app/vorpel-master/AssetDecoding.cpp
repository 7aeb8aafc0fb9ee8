// AssetDecoding: SDL_image, SDL_ttf and SDL_mixer are started once, on first use, and stay for
// the tool's short life. The mixer opens SDL's dummy audio output, which decodes as a device would
// and plays nowhere.
#include "AssetDecoding.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <array>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace AssetDecoding {
namespace {

// Any size the game uses: a font that opens at one opens at all.
constexpr int kFontPointSize = 24;

// The lambda runs on the first call and its result is kept for the rest of the run, so a failed
// start is not tried again.
bool mixerOpen() {
    static const bool open = [] {
        // The hint must come before SDL_InitSubSystem, which picks the audio driver.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return false;
        }
        Mix_Init(MIX_INIT_MP3);
        return Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    }();
    return open;
}

// Bitrates in kbit/s by bitrate index: MPEG-1 layers I, II, III, then MPEG-2 and 2.5 layer I,
// then their layers II and III. Index 0 (free format) and 15 are not used by the game's files.
constexpr std::array<std::array<int, 16>, 5> kBitrates = {{
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
}};
// These are the MPEG-1 rates. frameLength halves them for MPEG-2 and quarters them for MPEG-2.5,
// so 44100 becomes 22050 or 11025.
constexpr std::array<int, 3> kSampleRates = {44100, 48000, 32000};

// The length in bytes of the frame whose header starts at `at`, or 0 when none starts there.
std::size_t frameLength(const std::string& bytes, std::size_t at) {
    // The four header bytes must lie inside `bytes`; the reads below rely on it.
    if (at + 4 > bytes.size()) {
        return 0;
    }
    const auto byte = [&bytes, at](std::size_t offset) {
        return static_cast<std::uint8_t>(bytes[at + offset]);
    };
    // A header starts with eleven set bits: the whole first byte and the top three bits of the
    // second.
    if (byte(0) != 0xFF || (byte(1) & 0xE0) != 0xE0) {
        return 0;
    }
    const int version = (byte(1) >> 3) & 3; // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
    // The layer bits count down: 3 gives layer I, 1 gives layer III, and the reserved 0 gives 4.
    const int layer = 4 - ((byte(1) >> 1) & 3);
    const int bitrateIndex = byte(2) >> 4;
    const int rateIndex = (byte(2) >> 2) & 3;
    const int padding = (byte(2) >> 1) & 1;
    // Reserved values must go before the table lookups: rate index 3 would read past kSampleRates,
    // and layer 4 has no row of its own in kBitrates.
    if (version == 1 || layer == 4 || rateIndex == 3) {
        return 0;
    }
    const bool mpeg1 = version == 3;
    const int table = mpeg1 ? layer - 1 : (layer == 1 ? 3 : 4);
    const int bitrate = kBitrates[table][bitrateIndex] * 1000;
    const int sampleRate = kSampleRates[rateIndex] >> (mpeg1 ? 0 : (version == 2 ? 1 : 2));
    // Bitrate indexes 0 and 15 end here, so a frame length is above 0 whenever a header is
    // accepted.
    if (bitrate == 0) {
        return 0;
    }
    if (layer == 1) {
        return static_cast<std::size_t>((12 * bitrate / sampleRate + padding) * 4);
    }
    // A frame holds 1152 samples, or 576 in layer III of MPEG-2 and 2.5; divided by 8 bits that
    // gives 144 or 72. At 128 kbit/s and 44100 Hz, 144 * 128000 / 44100 gives 417 bytes, or 418
    // with padding.
    const int samplesPerByte = layer == 3 && !mpeg1 ? 72 : 144;
    return static_cast<std::size_t>(samplesPerByte * bitrate / sampleRate + padding);
}

// Where the audio starts: after an ID3v2 tag, when there is one.
std::size_t audioStart(const std::string& bytes) {
    if (bytes.size() < 10 || bytes.compare(0, 3, "ID3") != 0) {
        return 0;
    }
    // The tag size has seven bits per byte, highest first: bytes 0, 0, 2, 1 give 2 * 128 + 1 =
    // 257. It leaves out the ten-byte header and the optional ten-byte footer, so the audio then
    // starts at 267, or 277 with a footer.
    std::size_t size = 0;
    for (int index = 6; index < 10; ++index) {
        size = (size << 7) | (static_cast<std::uint8_t>(bytes[index]) & 0x7F);
    }
    const bool footer = (static_cast<std::uint8_t>(bytes[5]) & 0x10) != 0;
    return 10 + size + (footer ? 10 : 0);
}

} // namespace

std::string imageProblem(const std::string& fullPath) {
    SDL_Surface* const image = IMG_Load(fullPath.c_str());
    if (image == nullptr) {
        return std::string("it is not an image the game can decode (") + IMG_GetError() + ")";
    }
    SDL_FreeSurface(image);
    return "";
}

std::string fontProblem(const std::string& fullPath) {
    // TTF_WasInit keeps later calls from starting the library again.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        return std::string("the text renderer cannot start (") + TTF_GetError() + ")";
    }
    TTF_Font* const font = TTF_OpenFont(fullPath.c_str(), kFontPointSize);
    if (font == nullptr) {
        return std::string("it is not a font the game can open (") + TTF_GetError() + ")";
    }
    TTF_CloseFont(font);
    return "";
}

std::string soundProblem(const std::string& fullPath) {
    if (endsWith(fullPath, ".mp3")) {
        // The frame walk comes before the decoder, which would accept a shortened file.
        if (std::string problem = mp3FrameProblem(readFile(fullPath)); !problem.empty()) {
            return problem;
        }
    }
    // Without a mixer the decoding step is left out, and an empty result then rests on the frame
    // walk alone, for an MP3.
    if (!mixerOpen()) {
        return "";
    }
    // Mix_LoadWAV decodes the whole file into memory in the opened output's format, so the mixer
    // must be open first.
    Mix_Chunk* const sound = Mix_LoadWAV(fullPath.c_str());
    if (sound == nullptr) {
        return std::string("it is not a sound the game can decode (") + Mix_GetError() + ")";
    }
    Mix_FreeChunk(sound);
    return "";
}

// Hops from header to header by the computed frame lengths, without decoding any audio.
std::string mp3FrameProblem(const std::string& bytes) {
    std::size_t at = audioStart(bytes);
    std::size_t end = bytes.size();
    // An ID3v1 tag fills the last 128 bytes and is no frame; left in, it would look like a break
    // in the audio.
    if (end >= 128 && bytes.compare(end - 128, 3, "TAG") == 0) {
        end -= 128;
    }
    // The first test covers an empty file and an ID3v2 size that points past the end.
    if (at >= end || frameLength(bytes, at) == 0) {
        return "it is not an MP3 file: no audio frame where the audio should start";
    }
    int frames = 0;
    while (at < end) {
        const std::size_t length = frameLength(bytes, at);
        if (length == 0) {
            return "its audio breaks off after frame " + std::to_string(frames) + " (byte " +
                   std::to_string(at) + " of " + std::to_string(bytes.size()) + ")";
        }
        // A frame of 417 bytes that starts 400 bytes before the end is reported as needing 17
        // more.
        if (at + length > end) {
            return "it is cut short: its last frame needs " + std::to_string(at + length - end) +
                   " more bytes";
        }
        at += length;
        ++frames;
    }
    return "";
}

std::string bitmapFontProblem(const std::string& contents) {
    std::istringstream lines(contents);
    bool common = false;
    int pages = 0;
    int chars = 0;
    // -1 means that no count was given, and the comparison at the end is then skipped.
    int expectedChars = -1;
    for (std::string line; std::getline(lines, line);) {
        // The space at the end of each prefix matters: it keeps a "chars " line from being counted
        // as a "char " line.
        if (line.rfind("common ", 0) == 0) {
            common = true;
        } else if (line.rfind("page ", 0) == 0) {
            ++pages;
        } else if (line.rfind("chars ", 0) == 0) {
            const std::size_t count = line.find("count=");
            expectedChars = count == std::string::npos ? -1 : std::atoi(line.c_str() + count + 6);
        } else if (line.rfind("char ", 0) == 0) {
            ++chars;
        }
    }
    if (!common) {
        return "it is not a bitmap font: it has no \"common\" line";
    }
    if (pages == 0) {
        return "it is not a bitmap font: it names no page image";
    }
    if (expectedChars >= 0 && chars != expectedChars) {
        return "it is cut short or damaged: it describes " + std::to_string(chars) +
               " characters of the " + std::to_string(expectedChars) + " its \"chars\" line counts";
    }
    return "";
}

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

bool endsWith(const std::string& text, const std::string& suffix) {
    // The size test comes first because the subtraction on the next line would wrap around for a
    // text shorter than the suffix.
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace AssetDecoding
