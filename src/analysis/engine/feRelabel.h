#pragma once
// Node renumbering: searches a labelling of the nodes of a mesh of two-node elements whose
// largest label difference across an element (the band width of the equations) is smaller,
// and rewrites the labels when it finds one.
#include <cstdint>
#include <vector>

#include "analysis/engine/feStringFunc.h"

namespace fundara::feRelabel {

// elements: one row per element, column 1 its label, columns 2 and 3 the labels of its start
// and end node. nodeNumbers: the number of every node position. Both are rewritten with a
// numbering of smaller band width, or left unchanged when none is found. Fails with
// FundaraError when a label sum leaves the 16-bit range or the search does not settle.
void RenumberNodes(feStringFunc::Matrix<std::int16_t>& elements,
                   std::vector<std::int16_t>& nodeNumbers);

// The band width of a labelling as the search measures it: the largest |start - end| over the
// element rows whose labels are positive (0 when none).
std::int16_t BandWidthOf(const feStringFunc::Matrix<std::int16_t>& elements);

}  // namespace fundara::feRelabel
