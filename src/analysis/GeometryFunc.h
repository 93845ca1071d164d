#pragma once
// Model positions: the list of node positions of a rururur, built from its section ends,
// locations of interest, column centres, interval points and supports, and the two geometric
// questions the dialogs and the design ask (the rururur length, the section at a position).
//
// Everything works on the program's books: the project workbook (RurururDataBook), the
// scratch book (CalcBook), whose "Sheet1" holds the position list, and the analysis model
// (ElementDataBook). Positions are in the standard length unit of the current system.
//
// The position list on Calc "Sheet1": A the x of the position, B its kind (PositionKind).
// After BuildNodeCoordinates the same sheet holds the node table instead: A the node
// number, B its x, C y = 0.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "workbook/InputRules.h"

namespace fundara {

class Book;

enum PositionKind : int {
    kSectionEnd = 0,          // the right end of a section, and the left end x = 0
    kLocationOfInterest = 1,  // a row of "Intervals" (when vEnableLocations is 1), or the
                              // centre of a column
    kIntervalPoint = 2,       // a multiple of vIntervalSpacing (when vEnableSpacing is 1) but
                              // those that give way: to a column centre closer than the share
                              // distance; outside every removed-springs range to a section
                              // end, location or support closer than the too-close tolerance,
                              // inside one to those closer than the share distance
    kSupportPosition = 3,     // a row of "Supports"
};

// Positions closer than this share one node (a section end's, where one is among them).
inline constexpr double kNodeMergeTolerance = 0.0001;
// The share distance (ft, converted to the current system: about 3 mm): a column centre or an
// interval point closer than this to another position shares a node with it, and a point load
// this close to a node is built on it. A shorter element would spoil the solve.
inline constexpr const char* kNodeShareFeet = "0.0099";
// The most interval points the model takes.
inline constexpr double kMaxIntervalPoints = 32767;

// The number of rows of the position list; after BuildNodeCoordinates the number of nodes
// (the model has NodeCount() - 1 elements).
std::int32_t NodeCount();

// The total length: the sum of the section lengths in the standard length unit. Leaves
// "Sections" the current sheet of the project workbook.
double GetRurururLength();

// The width (interpolated along a tapered section) and the full thickness of the section
// holding x (start <= x < end); 0 and 0 outside every section, the right end included.
// Leaves "Sections" the current sheet.
void GetSectionAt(double x, double& width, double& thickness);

// The same two of the given project, without selecting its sheets (a missing "Sections" gives
// no sections).
double GetRurururLength(Book& project);
void GetSectionAt(Book& project, double x, double& width, double& thickness);
// The width at x of the given project's rururur (GetSectionAt's), for the checks of the columns.
RurururWidth RurururWidthOf(Book& project);

// Rebuilds the sorted, unmerged position list in Calc, the column centres left out, and warns
// (at most once) when two neighbouring positions lie at least 0.0001 but less than 0.4999 ft
// (converted to the current system) apart, or when the largest position lies beyond the
// sections. True when both checks pass; false after a warning or any other failure (which
// shows nothing).
bool CheckLocations();

// The share distance (kNodeShareFeet) in the standard length unit of the given project.
double NodeShareDistance(Book& project);

// The ranges of "Removed Springs" (from, to) in the standard length unit, as the springs are
// removed: rows whose From is not blank; none without the sheet.
struct RemovedRange {
    double from = 0, to = 0;
    int row = 0;  // of "Removed Springs"
};
std::vector<RemovedRange> RemovedSpringRanges(Book& project);

// The positions the last BuildNodeCoordinates made no node of their own: those merged into
// another position's node, column centres sharing a node and interval points that gave way
// within the share distance. Each stands at the node nearest it, whose spring a removed range
// holding the position removes. None unless `nodes` (the node x in order) are the nodes that
// build made.
std::vector<double> SharedPositions(const std::vector<double>& nodes);

// The index (0-based) of the x in `nodes` (sorted, not empty) nearest x; of two as near, the
// left one.
std::size_t NearestNode(const std::vector<double>& nodes, double x);

// The nodes (0-based, ascending) whose springs `range` removes: every node of `nodes` (the node
// x in order) inside it, both ends included, and the node nearest each of `shared`
// (SharedPositions) inside it.
std::vector<std::size_t> RemovedSpringNodes(const RemovedRange& range,
                                            const std::vector<double>& nodes,
                                            const std::vector<double>& shared);

// Empties Calc and writes the unsorted, unmerged position list (A x, B kind; the column
// centres as locations of interest) for the x-coordinate viewer.
void CollectXCoordinates();

// Starts a new model: resets ElementData to its eight empty sheets, collects, sorts and
// merges the positions and numbers the nodes; a column centre shares the nearest node within
// the share distance (kNodeShareFeet) and makes a node of its own otherwise. The node table goes
// to Calc "Sheet1" and ElementData "Sheet2" (A node, B x, C 0) and is returned as a text table
// for the engine's Nodes; SharedPositions lists what shares a node. Failures (a zero interval
// spacing, a value that does not convert) throw.
std::string BuildNodeCoordinates();

}  // namespace fundara
