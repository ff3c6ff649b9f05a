// header_report.h — --info: a picture's header as text for people or as one JSON object a line.
#pragma once

#include <string>

#include "showing/picture_facts.h"

// A few indented lines naming `file` and the header fields.
std::string HeaderText(const std::string& file, const PictureFacts& facts);

// One line holding a JSON object: {"file", "size", "title", "titleBytes", "titleTerminated",
// "paletteType", "compression", "palette"}. The title's bytes are Latin-1 characters (bytes from
// 80h up and control codes written as \u00XX), and also given as an array of byte values.
std::string HeaderJson(const std::string& file, const PictureFacts& facts);

// `text` as a JSON string literal, quotes included; valid UTF-8 passes through when `utf8` is set,
// every other byte is taken as the Latin-1 character of its value.
std::string JsonString(const std::string& text, bool utf8);
