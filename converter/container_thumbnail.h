// container_thumbnail.h — --thumbnail of a disk image or an archive: its first pictures side by side.
#pragma once

#include <string>

#include "converter/options.h"

// The most pictures a container's thumbnail shows, two rows of two.
constexpr int kContainerThumbnailPictures = 4;

// Renders the first pictures of the container `container` (up to four; one fills the whole
// thumbnail) each into its quarter of a SIZE x SIZE * 3 / 4 PNG with one palette, and writes it
// to `output`. Returns the exit status; a container with no picture that renders is refused.
int RunContainerThumbnail(const ConverterOptions& options, const std::string& container, const std::string& output);
