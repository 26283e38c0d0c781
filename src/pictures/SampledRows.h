#pragma once

#include "JpegDecoder.h"

#include <QImage>
#include <QSize>

#include <vector>

namespace pictures {

// Which pixels of the decoded picture the drawn one samples: the source column under
// each drawn column's centre, and the source row under each drawn row's centre. The rows
// never go back, so the picture is decoded from top to bottom once.
struct Sampling {
    std::vector<JDIMENSION> columns;
    std::vector<JDIMENSION> rows;
};

Sampling samplingFor(QSize source, QSize drawn);

// Whether rows nobody sees may be skipped with jpeg_skip_scanlines: only where the
// picture tests prove it gives the pixels that reading every row gives.
bool rowsMayBeSkipped(const jpeg_decompress_struct& decoder);

// Reads the started decoder's rows from top to bottom into `drawn`, keeping only the rows
// and columns it samples, then the rest of the data, so that a fault anywhere in it is
// told. Returns 0 or the decoder's message code.
int copySampledRows(jpeg::Decompressor& owner, const Sampling& sampling, bool skipRows, QImage& drawn);

} // namespace pictures
