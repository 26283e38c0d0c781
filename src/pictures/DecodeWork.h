#pragma once

namespace pictures {

// The work a decoding will do, in nanoseconds on a two-core machine whose other core is
// busy, from what the decoder will really read and make: the coded bytes and the data
// units of every scan, the blocks kept for the whole picture, and the pixels made for the
// rows it does not skip. Nothing a file can pad (comments, application segments, bytes
// after the image, empty segments) counts.
struct DecodeWork {
    double entropy = 0;   // reading the scans into the blocks
    double output = 0;    // making the rows read, every pass of the quantizer
    double total() const { return entropy + output; }
};

} // namespace pictures
