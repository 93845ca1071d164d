/*
 * Reads project parameters as numbers in the standard units through GetStdValue. UnitFactor
 * converts the value "1", giving the factor each stored number of that parameter is multiplied by.
 * Text that ParseNumber rejects throws a Model FundaraError naming the parameter.
 */
#include "analysis/ModelUnits.h"

#include <string>

#include "workbook/common/Error.h"
#include "workbook/common/NumberText.h"
#include "workbook/units/ParamUnits.h"

namespace fundara {

namespace {

double Number(const std::string& text, std::string_view parameterName) {
    if (auto v = ParseNumber(text)) return *v;
    throw FundaraError("No value in the standard unit for " + std::string(parameterName),
                       ErrorKind::Model);
}

}  // namespace

double UnitFactor(Book& project, std::string_view parameterName) {
    return Number(GetStdValue(project, parameterName, std::string_view("1")), parameterName);
}

double StdParamValue(Book& project, std::string_view parameterName) {
    return Number(GetStdValue(project, parameterName), parameterName);
}

double ToStdValue(Book& project, std::string_view parameterName, double value) {
    return Number(GetStdValue(project, parameterName, value), parameterName);
}

}  // namespace fundara
