#pragma once

#include "platform/Exception.h"

namespace pictures {

// A picture file that cannot be opened.
class EFOpenError : public platform::Exception {
    using Exception::Exception;
};
// A picture file that could not be read whole.
class EReadError : public platform::Exception {
    using Exception::Exception;
};
// Not enough memory for a picture file or its bitmap.
class EOutOfMemory : public platform::Exception {
    using Exception::Exception;
};
// A fatal error of the JPEG decoder, with the decoder's numeric message code.
class EJPEG : public platform::Exception {
public:
    explicit EJPEG(int code);
    int code() const { return code_; }

private:
    int code_;
};
// A file name whose extension names no known picture kind.
class EInvalidGraphic : public platform::Exception {
    using Exception::Exception;
};

} // namespace pictures
