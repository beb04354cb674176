/*
 * Gives the creature interface's virtual destructor its out-of-line definition.
 */
#include "zo/NomClassInterface.h"

_NomClass::~_NomClass() = default;
