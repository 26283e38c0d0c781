/*
 * Constructs a form with no deferral pending, so labels fit at once.
 */
#include "Form.h"

namespace controls {

Form::Form(QWidget* parent) : QWidget(parent) {}

} // namespace controls
