#!/usr/bin/python3
"""Reads an Excel workbook with xlrd and prints what it holds as JSON.

Usage: read_xls.py FILE.xls
Output: {"biff_version", "encoding", "sheets": [{"name", "nrows", "ncols",
         "cells": [{"row", "col", "type", "value"}], "widths": {"col": width}}]}
Rows and columns count from 1; only cells that the file holds are listed.
"""
import json
import sys

import xlrd

KINDS = {
    xlrd.XL_CELL_NUMBER: "number",
    xlrd.XL_CELL_TEXT: "text",
    xlrd.XL_CELL_BOOLEAN: "boolean",
    xlrd.XL_CELL_ERROR: "error",
    xlrd.XL_CELL_DATE: "date",
    xlrd.XL_CELL_BLANK: "blank",
}


def main():
    book = xlrd.open_workbook(sys.argv[1], formatting_info=True, ragged_rows=True)
    sheets = []
    for sheet in book.sheets():
        cells = []
        for r in range(sheet.nrows):
            for c in range(sheet.row_len(r)):
                cell = sheet.cell(r, c)
                if cell.ctype == xlrd.XL_CELL_EMPTY:
                    continue
                cells.append({"row": r + 1, "col": c + 1,
                              "type": KINDS.get(cell.ctype, str(cell.ctype)),
                              "value": cell.value})
        widths = {str(c + 1): info.width for c, info in sorted(sheet.colinfo_map.items())}
        sheets.append({"name": sheet.name, "nrows": sheet.nrows, "ncols": sheet.ncols,
                       "cells": cells, "widths": widths})
    json.dump({"biff_version": book.biff_version, "encoding": book.encoding,
               "sheets": sheets}, sys.stdout)


if __name__ == "__main__":
    main()
