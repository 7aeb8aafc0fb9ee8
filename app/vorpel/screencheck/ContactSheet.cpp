// ContactSheet: pictures are shrunk once, when added, with the engine's own resampling (averaged,
// so the small copies stay legible); the sheet is drawn off screen at one pixel per unit, labels
// with the engine's text rasteriser, and saved with SDL_image.
#include "app/vorpel/screencheck/ContactSheet.h"

#include "engine/sdl/SdlImageLoader.h"
#include "engine/sdl/SdlTextCache.h"

#include <SDL_image.h>
#include <algorithm>
#include <cstdio>

namespace {

// Pictures are brought to one common height as they are added, so the sheet is a plain grid whose
// cells are as wide as the widest of them. Writing sizes the grid first, then draws the title and
// the cells row by row in the order of adding, and reads the frame back into a PNG at the end. The
// kept pictures are not changed by this, so a sheet can be written more than once.
constexpr int kGap = 24;
constexpr int kLabelHeight = 64;
constexpr int kTitleHeight = 72;
constexpr int kLabelFontSize = 22;
constexpr int kTitleFontSize = 32;
// The game's night sky behind the pictures, cream labels, findings in the pink of a dimmed price.
constexpr SDL_Color kSky{20, 24, 52, 255};
const engine::Color3B kLabelColor{250, 240, 214};
const engine::Color3B kFindingColor{255, 174, 174};

struct TextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

void drawText(SDL_Renderer* renderer, engine::SdlTextCache& texts, const std::string& text,
              int fontSize, const engine::Color3B& color, int centreX, int top) {
    // The text is rasterised first because its width is known only then; an image 100 wide centred
    // on 300 starts at 250.
    const engine::TextImage image =
        texts.getText(text, engine::TextStyle{.fontName = "", .fontSize = fontSize}, color);
    if (image.texture == nullptr) {
        return;
    }
    const SDL_Rect area{centreX - image.width / 2, top, image.width, image.height};
    SDL_RenderCopy(renderer, image.texture, nullptr, &area);
}

} // namespace

ContactSheet::ContactSheet(std::string title) : title_(std::move(title)) {
}

void ContactSheet::add(const std::string& label, const engine::SurfacePtr& picture,
                       int findingCount) {
    // A picture that could not be drawn is left out without an error, and the height check also
    // guards the division below.
    if (!picture || picture->h <= 0) {
        return;
    }
    // Multiplying before dividing keeps the proportions in whole numbers: dividing first would
    // give 0 for any picture taller than wide. The floor of 1 keeps a very narrow picture from
    // vanishing.
    const int width = std::max(1, picture->w * kPictureHeight / picture->h);
    // Resampling is handed the loader's pixel format whatever format the picture came in.
    engine::SurfacePtr argb(
        SDL_ConvertSurfaceFormat(picture.get(), engine::SdlImageLoader::kPixelFormat, 0));
    if (!argb) {
        return;
    }
    const SDL_Rect whole{0, 0, argb->w, argb->h};
    pictures_.push_back(
        {label, findingCount,
         engine::SdlImageLoader::resample(argb.get(), whole, width, kPictureHeight)});
}

bool ContactSheet::write(const std::string& path, std::string& error) const {
    // Fewer pictures than a full row make a narrower sheet, while the row count rounds up: with
    // four columns, nine pictures would need (9 + 3) / 4 = 3 rows.
    const int columns = std::min(kColumns, static_cast<int>(pictures_.size()));
    const int rows = (static_cast<int>(pictures_.size()) + kColumns - 1) / kColumns;
    // Starting at 1 keeps the cells' width positive when no scaled copy exists.
    int cellWidth = 1;
    for (const Picture& picture : pictures_) {
        if (picture.scaled) {
            cellWidth = std::max(cellWidth, picture.scaled->w);
        }
    }
    // A gap stands before the first cell and after each one: three cells 200 wide give 24 + 3 *
    // 224 = 696. With no pictures the sheet is still 24 by 96, not empty.
    const int width = kGap + columns * (cellWidth + kGap);
    const int height = kTitleHeight + rows * (kPictureHeight + kLabelHeight) + kGap;
    const auto context = engine::SdlContext::createOffScreen(
        engine::Size(static_cast<float>(width), static_cast<float>(height)), width, height);
    if (!context) {
        error =
            "cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " picture";
        return false;
    }
    SDL_Renderer* const renderer = context->getRenderer();
    SDL_SetRenderDrawColor(renderer, kSky.r, kSky.g, kSky.b, kSky.a);
    SDL_RenderClear(renderer);
    // Declared after the context, so the cache and its textures go before the renderer they belong
    // to.
    engine::SdlTextCache texts(renderer);
    drawText(renderer, texts, title_, kTitleFontSize, kLabelColor, width / 2, kGap);
    for (std::size_t index = 0; index < pictures_.size(); ++index) {
        const Picture& picture = pictures_[index];
        const int column = static_cast<int>(index) % kColumns;
        const int row = static_cast<int>(index) / kColumns;
        const int left = kGap + column * (cellWidth + kGap);
        const int top = kTitleHeight + row * (kPictureHeight + kLabelHeight);
        if (picture.scaled) {
            // The texture lives for one cell only, so just one picture at a time is held as a
            // texture beside its surface.
            const std::unique_ptr<SDL_Texture, TextureDeleter> texture(
                SDL_CreateTextureFromSurface(renderer, picture.scaled.get()));
            // Pictures narrower than the widest are centred in their cell, in line with the
            // captions below.
            const SDL_Rect area{left + (cellWidth - picture.scaled->w) / 2, top, picture.scaled->w,
                                picture.scaled->h};
            SDL_RenderCopy(renderer, texture.get(), nullptr, &area);
        }
        const int centre = left + cellWidth / 2;
        drawText(renderer, texts, picture.label, kLabelFontSize, kLabelColor, centre,
                 top + kPictureHeight + 4);
        if (picture.findingCount > 0) {
            char findings[32];
            std::snprintf(findings, sizeof findings, "%d finding%s", picture.findingCount,
                          picture.findingCount == 1 ? "" : "s");
            // The second caption line starts 4 + 22 + 6 = 32 below the picture, leaving 32 of the
            // 64 units kept for labels.
            drawText(renderer, texts, findings, kLabelFontSize, kFindingColor, centre,
                     top + kPictureHeight + 4 + kLabelFontSize + 6);
        }
    }
    // The file is touched only here, after all drawing, so a sheet that could not be set up or
    // read back leaves an existing file as it was.
    const engine::SurfacePtr frame = context->readFrame();
    if (!frame || IMG_SavePNG(frame.get(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}
