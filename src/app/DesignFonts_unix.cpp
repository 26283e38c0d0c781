#include "DesignFonts.h"

namespace form {

void addShippedFonts() {}

} // namespace form
