// Pages to and from PNG files, for golden images and screenshots.
#pragma once

#include <string>

#include "page.h"

namespace kit {

// Writes the page in its palette colours. False if the file can't be written.
bool writePng(const Page& page, const std::string& path);
// Reads a PNG whose every pixel is one of the 16 palette colours. False if the
// file is missing, unreadable or holds another colour.
bool readPng(const std::string& path, Page& page);

}  // namespace kit
