// ContentFolder: what is missing when the master documents are read from a folder (a file:// base
// URL, as the desktop build's bundled content is), so a boot that could not read them says which
// folder or document is absent instead of blaming the network.
#pragma once

#include <string>

class ContentFolder {
public:
    // For a file:// base URL whose folder or any of the four master documents is missing, one
    // sentence naming it; empty for other URLs and for a folder that holds all four.
    static std::string describeMissing(const std::string& baseUrl);
};
