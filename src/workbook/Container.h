#pragma once
// The data host: the five working books of the program, kept for the whole run.
//
// The project workbook starts as the built-in project template, Calc, ElementData and
// PlotData as their built-in books, EqLoadBook as an empty book. The books are never
// replaced: reading a file into one replaces its content, so references stay valid.
#include "workbook/sheet/Book.h"

namespace fundara {

class Container {
public:
    // Loads every book from its built-in content. FundaraError when a built-in book
    // cannot be read.
    Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    Book& RurururData() { return rurururData_; }  // the project workbook
    Book& Calc() { return calc_; }                // scratch book
    Book& ElementData() { return elementData_; }  // the analysis model
    Book& PlotData() { return plotData_; }        // the diagram data
    Book& EqLoadBook() { return eqLoadBook_; }    // the load-formula book

private:
    Book rurururData_;
    Book calc_;
    Book elementData_;
    Book plotData_;
    Book eqLoadBook_;
};

// The program's one Container, created on first use and kept until the program ends.
Container& TheContainer();

// The program-wide references to its books.
Book& RurururDataBook();
Book& CalcBook();
Book& ElementDataBook();

}  // namespace fundara
