/*
 * Creates the program's single Container on first use and returns three of its books; the
 * constructor loads four books from built-in content and leaves eqLoadBook_ as constructed.
 */
#include "workbook/Container.h"

#include "workbook/resources/BuiltinBooks.h"

namespace fundara {

Container::Container() {
    LoadBuiltinBook(rurururData_, kProjectTemplateBook);
    LoadBuiltinBook(calc_, kCalcBook);
    LoadBuiltinBook(elementData_, kElementDataBook);
    LoadBuiltinBook(plotData_, kPlotDataBook);
}

Container& TheContainer() {
    static Container container;
    return container;
}

Book& RurururDataBook() { return TheContainer().RurururData(); }
Book& CalcBook() { return TheContainer().Calc(); }
Book& ElementDataBook() { return TheContainer().ElementData(); }

}  // namespace fundara
