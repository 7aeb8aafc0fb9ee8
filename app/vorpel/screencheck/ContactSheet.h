// ContactSheet: the pictures of one phone shape's screens side by side in rows, each scaled to the
// same height with its label below (and how many findings it had), written as one PNG for a
// designer to look over. The layout check fills one per shape when asked for pictures.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/sdl/SdlContext.h"

#include <string>
#include <vector>

class ContactSheet {
public:
    static constexpr int kPictureHeight = 480;
    static constexpr int kColumns = 10;

    explicit ContactSheet(std::string title);

    // Keeps a copy of the picture at the sheet's height.
    void add(const std::string& label, const engine::SurfacePtr& picture, int findingCount);
    bool isEmpty() const { return pictures_.empty(); }
    // Writes the sheet; false, with the reason, when it cannot.
    bool write(const std::string& path, std::string& error) const;

private:
    struct Picture {
        std::string label;
        int findingCount = 0;
        engine::SurfacePtr scaled;
    };

    std::string title_;
    std::vector<Picture> pictures_;
};
