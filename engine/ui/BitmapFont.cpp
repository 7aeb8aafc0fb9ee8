// BitmapFont: reads the text .fnt format line by line ("common", "page" and "char" records of
// key=value fields) and caches fonts by file name.
#include "engine/ui/BitmapFont.h"

#include "engine/base/AssetProblem.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <cstdlib>
#include <sstream>

namespace engine {
namespace {

// The key=value fields of one line; quoted values may hold spaces.
std::map<std::string, std::string> readFields(const std::string& line) {
    std::map<std::string, std::string> fields;
    // Starts at the first space, which skips the record name: "char id=65 x=10" yields id and x. A
    // line without a space yields no fields.
    std::size_t position = line.find(' ');
    while (position != std::string::npos && position < line.size()) {
        // Runs of spaces used to align columns are skipped here.
        const std::size_t keyStart = line.find_first_not_of(' ', position);
        if (keyStart == std::string::npos) {
            break;
        }
        const std::size_t equals = line.find('=', keyStart);
        if (equals == std::string::npos) {
            break;
        }
        const std::string key = line.substr(keyStart, equals - keyStart);
        std::size_t valueEnd = 0;
        if (equals + 1 < line.size() && line[equals + 1] == '"') {
            valueEnd = line.find('"', equals + 2);
            // Without a closing quote valueEnd is npos, so the count is huge and substr stops at
            // the end of the line; the loop then ends too.
            fields[key] = line.substr(equals + 2, valueEnd - equals - 2);
            // Steps past the closing quote so that it does not become part of the next key.
            valueEnd = valueEnd == std::string::npos ? valueEnd : valueEnd + 1;
        } else {
            valueEnd = line.find(' ', equals);
            // The last field has no space after it; valueEnd is then npos and the value runs to
            // the end of the line.
            fields[key] = line.substr(equals + 1, valueEnd - equals - 1);
        }
        position = valueEnd;
    }
    return fields;
}

float number(const std::map<std::string, std::string>& fields, const std::string& key) {
    const auto found = fields.find(key);
    // A missing field reads as 0, and so does text that does not start with a number.
    return found == fields.end() ? 0.0f : std::strtof(found->second.c_str(), nullptr);
}

std::map<std::string, std::shared_ptr<const BitmapFont>>& fontCache() {
    static std::map<std::string, std::shared_ptr<const BitmapFont>> cache;
    return cache;
}

} // namespace

std::shared_ptr<const BitmapFont> BitmapFont::load(const std::string& fntFile) {
    if (fntFile.empty()) {
        return fallback();
    }
    auto& cache = fontCache();
    if (const auto cached = cache.find(fntFile); cached != cache.end()) {
        return cached->second;
    }
    // The constructor is private, so std::make_shared could not call it; this member function can.
    std::shared_ptr<BitmapFont> font(new BitmapFont());
    const auto contents = FileUtils::getInstance().getContents(fntFile);
    const std::size_t slash = fntFile.rfind('/');
    // Page images are named relative to the font file: "fonts/ui/a.fnt" gives the folder
    // "fonts/ui/", and a name without a slash gives no prefix.
    const std::string folder = slash == std::string::npos ? "" : fntFile.substr(0, slash + 1);
    if (!contents) {
        logAssetProblem(fntFile, "the bitmap font does not exist");
    } else if (!font->parse(*contents, folder)) {
        logAssetProblem(fntFile, "not a bitmap font: it has no \"common\" line");
    }
    // Failed fonts are cached as well, so a missing file is looked for and logged once, until
    // forgetAll().
    cache[fntFile] = font;
    return font;
}

std::shared_ptr<const BitmapFont> BitmapFont::fallback() {
    // A default-constructed font has no glyphs, so getGlyph() answers each character with a square
    // cell of kFallbackCellSize.
    static const std::shared_ptr<const BitmapFont> cells(new BitmapFont());
    return cells;
}

void BitmapFont::forgetAll() {
    // Drops just the cache's shares: a font still held elsewhere lives on, and the next load()
    // reads the file again.
    fontCache().clear();
}

BitmapGlyph BitmapFont::getGlyph(char32_t codePoint) const {
    const auto found = glyphs_.find(codePoint);
    if (found != glyphs_.end()) {
        return found->second;
    }
    BitmapGlyph cell;
    // The cell follows the line height: at 32 it is 32 by 32 with an advance of 32, so a missing
    // character still takes up room.
    cell.source = Rect(0, 0, lineHeight_, lineHeight_);
    cell.xAdvance = lineHeight_;
    return cell;
}

bool BitmapFont::parse(const std::string& contents, const std::string& folder) {
    std::istringstream lines(contents);
    std::string line;
    while (std::getline(lines, line)) {
        // std::getline leaves the carriage return of a Windows line ending, which would otherwise
        // stick to the last field.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::string record = line.substr(0, line.find(' '));
        const auto fields = readFields(line);
        if (record == "common") {
            lineHeight_ = number(fields, "lineHeight");
            // This record alone decides whether parsing succeeds; pages and characters may come
            // before or after it.
            loaded_ = true;
        } else if (record == "page") {
            const auto file = fields.find("file");
            // Pages are listed in the order of their lines; their id field is not read.
            pages_.push_back(folder + (file == fields.end() ? "" : file->second));
        } else if (record == "char") {
            BitmapGlyph glyph;
            glyph.source = Rect(number(fields, "x"), number(fields, "y"), number(fields, "width"),
                                number(fields, "height"));
            glyph.xOffset = number(fields, "xoffset");
            glyph.yOffset = number(fields, "yoffset");
            glyph.xAdvance = number(fields, "xadvance");
            glyph.page = static_cast<int>(number(fields, "page"));
            // The id passes through a float, which is exact up to 16777216, well above the highest
            // Unicode code point, 1114111. A repeated id replaces the earlier glyph.
            glyphs_[static_cast<char32_t>(number(fields, "id"))] = glyph;
        }
    }
    if (!loaded_) {
        lineHeight_ = kFallbackCellSize;
    }
    return loaded_;
}

} // namespace engine
