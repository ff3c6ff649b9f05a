// picture_name.h — the picture file name formed from the command-line string.
#pragma once

#include "runtime/byte_string.h"

// A ".MGE" anywhere in `pictureName` cuts its last four characters, wherever the ".MGE" stands;
// then the name is upper-cased (a to z) and ".MGE" is appended.
void FormPictureName(ByteString& pictureName);
