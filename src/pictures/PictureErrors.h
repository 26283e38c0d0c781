#pragma once

#include "errors/Exception.h"

#include <QtGlobal> // the texts are marked for the translations

namespace pictures {

// A picture file that cannot be opened.
class EFOpenError : public errors::Exception {
    using Exception::Exception;
};
// A picture file that could not be read whole.
class EReadError : public errors::Exception {
    using Exception::Exception;
};
// Not enough memory for a picture file or its bitmap.
class EOutOfMemory : public errors::Exception {
    using Exception::Exception;
};
// A fatal error of the JPEG decoder, with the decoder's numeric message code.
class EJPEG : public errors::Exception {
public:
    explicit EJPEG(int code);
    int code() const { return code_; }

private:
    int code_;
};
// A picture whose first drawing ran past the time a drawing may take (DecodeLimits.h).
class ETooLong : public errors::Exception {
    using Exception::Exception;
};
// A file name whose extension names no known picture kind.
class EInvalidGraphic : public errors::Exception {
    using Exception::Exception;
};

} // namespace pictures
