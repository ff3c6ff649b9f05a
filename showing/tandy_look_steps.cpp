// tandy_look_steps.cpp — ReadPictureHeader, then ShowPicture, as the viewer's driver calls them.
#include "showing/tandy_look_steps.h"

#include "showing/served_file.h"
#include "viewer/show_picture.h"

void RunTandyLookSteps(void* context) {
    TandyLookSteps& s = *static_cast<TandyLookSteps*>(context);
    s.refused = false;
    s.file.Open(ByteString(kServedPicturePath));
    ReadPictureHeader(s.file, s.header);
    if (s.header.compression != 0) {
        s.refused = true;
        s.file.Close();
        return;
    }
    int16_t savedVideoMode = 0;
    ShowPicture(s.file, s.header, savedVideoMode);
    s.file.Close();
}
