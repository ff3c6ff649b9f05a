// viewer_look.h — exactly the screen the viewer shows: the viewer's own display steps run on the
// emulated Tandy adapter, then its display memory and palette registers taken.
#pragma once

#include <string>

#include "showing/picture_facts.h"
#include "showing/picture_image.h"
#include "showing/picture_source.h"

constexpr int kViewerWidth = 160;
constexpr int kViewerHeight = 200;

// Renders the opened `source` as the viewer shows it, title bar included. A picture the viewer
// refuses (compression byte nonzero) and a failed read give false with a reason in `error`.
bool RenderViewerLook(PictureSource& source, const PictureFacts& facts, PictureImage& image, std::string& error);
