#pragma once
// Stored project values in the standard units of the current system, as the model
// generation and the load assembly read them. Every failure to convert throws FundaraError:
// a model built from a value that did not convert would be wrong.
#include <string_view>

namespace fundara {

class Book;

// The size of one current unit of the parameter in the standard unit of its quantity
// (stored values are multiplied by it).
double UnitFactor(Book& project, std::string_view parameterName);

// The named parameter's own stored value in the standard unit.
double StdParamValue(Book& project, std::string_view parameterName);

// value, given in the parameter's current unit, in the standard unit.
double ToStdValue(Book& project, std::string_view parameterName, double value);

}  // namespace fundara
