// The list of tiles the gallery script rendered: one line a tile, fields
// separated by tabs: title, settings caption, then the picture of each
// build (Linux first, Windows second).
#pragma once

#include <string>
#include <vector>

struct GalleryTile {
  std::string title;
  std::string caption;
  std::string linuxPicture;
  std::string windowsPicture;
};

// Empty `error` on success; otherwise it names the file and line.
std::vector<GalleryTile> ReadGalleryManifest(const std::string &path, std::string &error);
