#pragma once

#include "controls/PictureBox.h"
#include "pictures/GamePictures.h"

// The picture a door shows, for a look from outside: its game's picture of the file; null
// when the door shows nothing.
inline const pictures::JpegPicture* pictureShownBy(const controls::PictureBox* box)
{
    const auto* door = dynamic_cast<const pictures::DoorPicture*>(box->graphic());
    return door ? door->picture() : nullptr;
}
